#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
program="${BUILD_DIR:-build}/app/perlin-noise"
if [ ! -x "$program" ]; then
    echo "The window comes in the next step; running the noise benchmarks instead."
    exec "${BUILD_DIR:-build}/bench/noise_bench"
fi
exec "$program"
