#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --run
build_dir=${BUILD_DIR:-build}
# Only the program: the tests, benchmarks and tools need packages that running
# does not (scripts/build.sh and scripts/test.sh turn them back on).
cmake -S . -B "$build_dir" -G Ninja -DNOISEVIEWER_BUILD_TESTS=OFF \
    -DNOISEVIEWER_BUILD_BENCHMARKS=OFF -DNOISEVIEWER_BUILD_EXTREMES=OFF
cmake --build "$build_dir" --target perlin-noise
program="$build_dir/app/perlin-noise"
# Without a display the window cannot open; say so plainly instead of letting
# Qt abort with its own trace.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): start the window under a virtual X server with: xvfb-run -a $program" >&2
    exit 1
fi
exec "$program"
