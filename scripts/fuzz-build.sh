#!/usr/bin/env bash
# Configures and builds the fuzz targets (tests/fuzz) in their own tree, build-fuzz/: clang with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer (any undefined behaviour stops the
# run). Used by test-sanitized.sh and fuzz-deep.sh; the normal build needs no clang.
# OW_FUZZ_JOBS: parallel compile jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOW_FUZZ=ON
      "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags")
[ -f "$dir/CMakeCache.txt" ] || args+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
cmake -S . -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j "${OW_FUZZ_JOBS:-$(nproc)}" --target fuzz_all
