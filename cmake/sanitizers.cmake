# AddressSanitizer and UndefinedBehaviorSanitizer for the whole tree. Every sanitizer report stops the
# program, so a test under them fails on the first fault. Division of a float by zero counts as a fault:
# the engine must never divide by a zero factor.
#
# The sanitizer tree is optimised (-O2, with debug information and frame pointers kept for the reports),
# so that its tests and above all its fuzz targets run several times faster than unoptimised code; its
# build type stays Debug, so every assert stays in force.
set(KUC_SANITIZE_OPTIMIZATION -O2 CACHE STRING "Optimisation of the sanitizer build (-O0 to debug it step by step)")
if(KUC_SANITIZE)
  set(KUC_SANITIZER_FLAGS -fsanitize=address,undefined,float-divide-by-zero -fno-sanitize-recover=all
                          -fno-omit-frame-pointer)
  add_compile_options(${KUC_SANITIZER_FLAGS} ${KUC_SANITIZE_OPTIMIZATION} -g)
  add_link_options(${KUC_SANITIZER_FLAGS})
endif()

# libFuzzer: the project's code is instrumented for coverage; only the fuzz targets link the fuzzer's main.
if(KUC_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KUC_FUZZ needs clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

function(kuc_add_fuzz_target name)
  if(NOT KUC_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE kuc_test_product)  # the product introduced (tests/support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()
