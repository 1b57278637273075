#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ (or $FUZZ_BUILD_DIR) and
# runs each for a while from its checked-in seed corpus.
#
#   scripts/ci-fuzz.sh [seconds per target, default 60] [target...]
#
# The corpus a run grows stays in the build folder; a finding is written to
# <build folder>/artifacts/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_number_text fuzz_noise)
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOISEVIEWER_BUILD_FUZZERS=ON \
    -DNOISEVIEWER_BUILD_GUI=OFF -DNOISEVIEWER_BUILD_TESTS=OFF \
    -DNOISEVIEWER_BUILD_BENCHMARKS=OFF -DNOISEVIEWER_INSTALL=OFF >/dev/null
cmake --build "$build_dir" --target "${targets[@]}"

mkdir -p "$build_dir/artifacts"
for target in "${targets[@]}"; do
    seeds=fuzz/corpus/${target#fuzz_}
    corpus=$build_dir/corpus/${target#fuzz_}
    mkdir -p "$corpus"
    echo "== $target: ${seconds} s"
    # The number texts get inputs as long as a pasted field; the noise target
    # needs no more than a few dozen bytes.
    max_len=4096
    [ "$target" = fuzz_noise ] && max_len=256
    "$build_dir/fuzz/$target" "$corpus" "$seeds" \
        -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/$target-"
done
