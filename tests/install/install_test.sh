#!/usr/bin/env bash
# Installs the build to a temporary prefix and builds a program against it through
# pkg-config libcamprobe; the program loads a fixture model with DevCapHandler.
set -euo pipefail
build=$1 src=$2 fixtures=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/pkg" >/dev/null
test -d "$tmp/pkg/device_pack/camera_support" && test -d "$tmp/pkg/@ostwatch/@OWCapInfo"
export PKG_CONFIG_PATH="$tmp/pkg/lib/pkgconfig"
# shellcheck disable=SC2046
c++ -o "$tmp/probe" "$src/probe.cpp" $(pkg-config --cflags --libs libcamprobe)
"$tmp/probe" "$fixtures/capability"
