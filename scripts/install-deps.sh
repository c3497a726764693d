#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Safe to run again.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi

PKGS=(
  build-essential cmake ninja-build ccache pkg-config git time
  libcurl4-openssl-dev libssl-dev libxml2-dev libjsoncpp-dev libwebsockets-dev
  libjpeg-dev libsqlite3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  openssl lighttpd lighttpd-mod-webdav iproute2
  clang libclang-rt-14-dev  # the fuzz targets: clang's libFuzzer and sanitizer runtimes
  # RTSP peer of the stream tests (Debian's /usr/bin/python3 with GStreamer's RTSP server) and
  # the player that must open what a driver reports
  python3-gi gir1.2-gst-rtsp-server-1.0 gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  ffmpeg
)

# A package installed for two architectures (see install.d/armhf.sh) needs its native one named.
native=$(dpkg --print-architecture)
missing=()
for p in "${PKGS[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || dpkg -s "$p:$native" >/dev/null 2>&1 || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Extra set-up steps that later parts of the build add (cross toolchains and the like).
for extra in "$(dirname "$0")"/install.d/*.sh; do
  [ -e "$extra" ] || continue
  bash "$extra"
done
