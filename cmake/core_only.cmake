# The core alone, without Qt (KUC_CORE_ONLY): the data file and the engine, the system layer's files, text
# and locale, the quantity's number rules, and kuc, with their unit tests. The data file and kuc's tables
# are made by kcd of a whole build of this machine (KUC_HOST_TOOLS_DIR): a program of the build itself
# would have to run under the emulator, and kcd's skins and rates need more than the core.
set(KUC_HOST_TOOLS_DIR "" CACHE PATH "The build tools (kcd) of a whole build for this machine")
if(NOT EXISTS "${KUC_HOST_TOOLS_DIR}/kcd")
  message(FATAL_ERROR "KUC_CORE_ONLY needs KUC_HOST_TOOLS_DIR, the folder of a whole build's kcd")
endif()
add_executable(kcd IMPORTED)
set_target_properties(kcd PROPERTIES IMPORTED_LOCATION ${KUC_HOST_TOOLS_DIR}/kcd)

if(KUC_TESTS)
  if(CMAKE_CROSSCOMPILING)
    # Debian's GoogleTest sources, built for the target (its libraries are the host's).
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)
  enable_testing()
endif()

add_subdirectory(platform)
add_subdirectory(converter/data)
add_subdirectory(converter/rates)
add_subdirectory(tools/kuc)
add_subdirectory(product)
if(KUC_TESTS)
  add_subdirectory(tests)
endif()
