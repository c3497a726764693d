#!/usr/bin/env bash
# Installs the packages, builds everything and runs the pack's main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
echo "Build finished: libraries and tools are in ${BUILD_DIR:-build}/"
