#!/usr/bin/env bash
# Installs the build to a temporary prefix and builds a program against it through
# pkg-config libcamprobe; the program loads a fixture model with DevCapHandler.
set -euo pipefail
# $4: the compile flags of the build under test; a program using a sanitized build is compiled
# with the same sanitizers, so that their run time comes first.
build=$1 src=$2 fixtures=$3 flags=${4:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/pkg" >/dev/null
test -d "$tmp/pkg/device_pack/camera_support" && test -d "$tmp/pkg/@ostwatch/@OWCapInfo"
export PKG_CONFIG_PATH="$tmp/pkg/lib/pkgconfig"
# shellcheck disable=SC2046,SC2086
c++ $flags -o "$tmp/probe" "$src/probe.cpp" $(pkg-config --cflags --libs libcamprobe)
"$tmp/probe" "$fixtures/capability"
