#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
program="${BUILD_DIR:-build}/app/perlin-noise"
# Without a display the window cannot open; say so plainly instead of letting
# Qt abort with its own trace.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): start the window under a virtual X server with: xvfb-run -a $program" >&2
    exit 1
fi
exec "$program"
