#!/usr/bin/env bash
# Configures and builds everything into build/ (or the folder given as $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DNOISEVIEWER_BUILD_TESTS=ON -DNOISEVIEWER_BUILD_BENCHMARKS=ON \
    -DNOISEVIEWER_BUILD_EXTREMES=ON "$@"
cmake --build "$build_dir"
