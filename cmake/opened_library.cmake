# kuc_opened_library(TARGET PREFIX PKG_MODULE LIBRARY_FILE): a shared library the target opens by name the
# first time it needs it (platform/base/shared_library.h), so that the programs do not load it at every
# start. The target gets the library's headers (pkg-config's PKG_MODULE, PREFIX_INCLUDE_DIRS), and
# PREFIX_SONAME, the name to open, read from the library the build finds (PREFIX_SHARED, which the
# package also asks dpkg about).
#   kuc_opened_library(kuc_https KUC_CURL libcurl libcurl.so)   ->   KUC_CURL_SONAME="libcurl.so.4"
function(kuc_opened_library target prefix module file)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET GLOBAL ${module})
  target_include_directories(${target} PUBLIC ${${prefix}_INCLUDE_DIRS})
  find_library(${prefix}_SHARED NAMES ${file} HINTS ${${prefix}_LIBRARY_DIRS} REQUIRED)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${${prefix}_SHARED} OUTPUT_VARIABLE headers ERROR_QUIET)
  if(NOT headers MATCHES "SONAME[ \t]+([^ \t\r\n]+)")
    message(FATAL_ERROR "The SONAME of ${${prefix}_SHARED} could not be read")
  endif()
  target_compile_definitions(${target} PRIVATE ${prefix}_SONAME="${CMAKE_MATCH_1}")
endfunction()
