#!/usr/bin/env bash
# Installs the Debian packages that are missing: with --run only what building
# and running the program needs; otherwise also what the tests, benchmarks,
# tools, fuzzing, the desktop file checks, the Python module and the README's
# figure (pdftoppm) need. Skips apt entirely when everything is already there.
set -euo pipefail

# Building and running the program: compiler and build tools, Qt with its
# platform plugins, the vector library of the bulk evaluator, the PNG library
# of the study window's export, Qt Svg for its figures, the FFT library of its
# spectra, and the Japanese font of the window's texts.
packages=(
    build-essential cmake ninja-build
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev qt6-svg-dev
    libhwy-dev
    libpng-dev libkissfft-dev
    fonts-ipafont-gothic
)
if [ "${1:-}" != "--run" ]; then
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev
        libboost-dev libxxhash-dev
        libopenmpi-dev openmpi-bin
        xvfb xauth x11-utils python3-xlib
        clang libclang-rt-14-dev
        desktop-file-utils appstream
        dpkg-dev file
        poppler-utils
        python3-dev python3-numpy python3-pybind11 python3-pytest python3-venv mypy
    )
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
