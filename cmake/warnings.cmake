# Warnings for every target of the project. The build is kept free of them.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
                    -Wunused -Woverloaded-virtual -Wimplicit-fallthrough)
option(KUC_WERROR "Treat compiler warnings as errors (make, make test and CI turn it on)" OFF)
if(KUC_WERROR)
  add_compile_options(-Werror)
endif()
