# The fuzzers' build: the linux i386 set-up with clang, whose libFuzzer and sanitizers they need.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/linux-i386.cmake)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
