#!/usr/bin/env bash
# Configures and builds the fuzz targets (tests/fuzz) in their own tree, build-fuzz/: clang with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer (any undefined behaviour stops the
# run). Used by test-sanitized.sh and fuzz-deep.sh; the normal build needs no clang.
# OW_FUZZ_JOBS: parallel compile jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib-trees.sh
ow_configure_tree fuzz build-fuzz >/dev/null
cmake --build build-fuzz -j "${OW_FUZZ_JOBS:-$(nproc)}" --target fuzz_all
