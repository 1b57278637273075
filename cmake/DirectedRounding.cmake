# Code whose bounds rely on the rounding mode set at run time (the extremes
# search, the distribution tool's excess bounds) links DirectedRounding: the
# compiler must neither fold an inexact operation at compile time under
# round-to-nearest nor move or merge it across a change of the mode. Those
# libraries link it PUBLIC, so that every file that instantiates the interval
# arithmetic inline is compiled alike: of the copies of an inline function the
# linker keeps any one.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-frounding-math NOISEVIEWER_COMPILER_HAS_ROUNDING_MATH)
if(NOT NOISEVIEWER_COMPILER_HAS_ROUNDING_MATH)
    message(FATAL_ERROR
        "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} does not support -frounding-math, "
        "without which the bounds of the extremes and distribution tools do not hold. "
        "Build them with GCC or Clang, or configure with -DNOISEVIEWER_BUILD_EXTREMES=OFF.")
endif()
add_library(DirectedRounding INTERFACE)
target_compile_options(DirectedRounding INTERFACE -frounding-math)
