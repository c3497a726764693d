#!/usr/bin/env bash
# Cross toolchain, armhf libraries and qemu-user for the 32-bit ARM hard-float build and its
# test run. Does nothing (and asks no mirror) when everything is already there.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi

HOST_PKGS=(g++-arm-linux-gnueabihf qemu-user)
# libwebsockets-dev cannot be installed for two architectures at once (its lws_config.h names
# the architecture's library folder), so armhf gets the run-time library here and the
# development files below, in a folder of their own.
ARMHF_PKGS=(
  libcurl4-openssl-dev libssl-dev libxml2-dev libjsoncpp-dev libwebsockets17 libcap-dev
  libjpeg62-turbo-dev libsqlite3-dev libgtest-dev libgmock-dev
)
# Benchmarks are optional on armhf: installed when the mirror has the package.
OPTIONAL_ARMHF_PKGS=(libbenchmark-dev)

updated=0
update_once() {
  if [ "$updated" = 0 ]; then
    $SUDO apt-get -o DPkg::Lock::Timeout=300 update -q
    updated=1
  fi
}

if ! dpkg --print-foreign-architectures | grep -qx armhf; then
  $SUDO dpkg --add-architecture armhf
  update_once
fi

missing=()
for p in "${HOST_PKGS[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
for p in "${ARMHF_PKGS[@]}"; do
  dpkg -s "$p:armhf" >/dev/null 2>&1 || missing+=("$p:armhf")
done
optional_missing=()
for p in "${OPTIONAL_ARMHF_PKGS[@]}"; do
  dpkg -s "$p:armhf" >/dev/null 2>&1 || optional_missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ] || [ "${#optional_missing[@]}" -gt 0 ]; then
  update_once
  for p in "${optional_missing[@]}"; do
    if apt-cache show "$p:armhf" >/dev/null 2>&1; then
      missing+=("$p:armhf")
    else
      echo "armhf: $p:armhf is not available; the armhf build goes without it"
    fi
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    $SUDO apt-get -o DPkg::Lock::Timeout=300 install -y -q --no-install-recommends "${missing[@]}"
  fi
fi

# libwebsockets' development files for armhf, unpacked from the package of the same version as
# the installed run-time library into LWS_PREFIX; cmake/toolchain-armhf.cmake looks there first.
LWS_PREFIX=/opt/ow-armhf
LWS_MULTIARCH=arm-linux-gnueabihf
lws_version=$(dpkg-query -W -f='${Version}' libwebsockets17:armhf)
if [ "$(cat "$LWS_PREFIX/.libwebsockets-dev-version" 2>/dev/null)" != "$lws_version" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  chown _apt "$tmp" 2>/dev/null || true
  if ! (cd "$tmp" && apt-get download -q "libwebsockets-dev:armhf=$lws_version"); then
    # The mirror has moved on: take its current version of the library and its files.
    update_once
    $SUDO apt-get -o DPkg::Lock::Timeout=300 install -y -q --no-install-recommends \
      libwebsockets17:armhf
    lws_version=$(dpkg-query -W -f='${Version}' libwebsockets17:armhf)
    (cd "$tmp" && apt-get download -q "libwebsockets-dev:armhf=$lws_version")
  fi
  dpkg-deb -x "$tmp"/libwebsockets-dev_*_armhf.deb "$tmp/root"
  $SUDO rm -rf "$LWS_PREFIX"
  $SUDO mkdir -p "$LWS_PREFIX/lib/pkgconfig"
  $SUDO cp -a "$tmp/root/usr/include" "$LWS_PREFIX/include"
  # The unversioned link points at the run-time library that dpkg installed.
  so_target=$(readlink "$tmp/root/usr/lib/$LWS_MULTIARCH/libwebsockets.so")
  $SUDO ln -s "/usr/lib/$LWS_MULTIARCH/$so_target" "$LWS_PREFIX/lib/libwebsockets.so"
  sed -e "s|^prefix=.*|prefix=\"$LWS_PREFIX\"|" \
      -e 's|^libdir=.*|libdir=${prefix}/lib|' \
      "$tmp/root/usr/lib/$LWS_MULTIARCH/pkgconfig/libwebsockets.pc" |
    $SUDO tee "$LWS_PREFIX/lib/pkgconfig/libwebsockets.pc" >/dev/null
  echo "$lws_version" | $SUDO tee "$LWS_PREFIX/.libwebsockets-dev-version" >/dev/null
fi
