# horalux_warnings: the warnings the project's own code is built with, linked PRIVATE by each of
# its targets, so that third-party code (GoogleTest built from source) never gets them. With
# HORALUX_WERROR every one of them is an error. Shared by the program's build and the fuzz build.
option(HORALUX_WERROR "Treat every compiler warning as an error (the test builds)" OFF)

add_library(horalux_warnings INTERFACE)
target_compile_options(horalux_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ notes on every call that passes a union with a long double that its ABI changed in g++ 4.4:
  # nothing built here meets code built by so old a compiler.
  target_compile_options(horalux_warnings INTERFACE -Wno-psabi)
endif()
if(HORALUX_WERROR)
  target_compile_options(horalux_warnings INTERFACE -Werror)
endif()
