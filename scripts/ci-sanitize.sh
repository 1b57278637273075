#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $ASAN_BUILD_DIR), warnings made errors, and runs the whole
# test suite there. Any report stops the test that made it, and so fails the
# script.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ASAN_BUILD_DIR:-build-asan}

# Test discovery runs the test programs while building, so the options apply
# to the build as well as to ctest. Leaks are checked, except those of the
# third-party libraries listed in the suppressions file.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

cmake -S . -B "$build_dir" -G Ninja -DNOISEVIEWER_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNOISEVIEWER_BUILD_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure -j2
