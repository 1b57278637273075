#!/usr/bin/env bash
# Clones this checkout's committed state into a folder whose path is long and
# holds spaces, a comma and letters beyond ASCII, builds everything there with
# Clang, warnings made errors, and runs the whole test suite; the folder is
# removed afterwards. So a test that depends on where the checkout lies (or on
# how a tool wraps the lines that name it), and code that one compiler takes
# and the other does not, show at once.
#
#   scripts/ci-clang.sh [further CMake options]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# About 200 characters below the temporary folder, well past the width at
# which CMake wraps a message.
checkout="$scratch/a checkout whose path is long, with spaces and letters ü, é, ß, ノイズ"
for level in 1 2 3 4 5 6; do
    checkout+="/folder number $level"
done
checkout+="/perlin noise"

git clone -q . "$checkout"
echo "== Clang build and tests in $checkout"
# CXX also reaches the builds that tests start themselves (the wheel, the
# editable install), which configure folders of their own.
export CXX=clang++
BUILD_DIR=build "$checkout/scripts/build.sh" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$checkout/build" --output-on-failure -j2
