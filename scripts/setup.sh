#!/usr/bin/env bash
# Installs the packages, builds everything and runs the pack's main job: the package is
# installed (with the "demo" component) under /var/packages/Ostwatch/target, the camera
# simulator is started on 127.0.0.1, streamprobe sets the simulated camera's stream profiles
# and reads them back, and its report is printed. Runs as root or through sudo (the install
# writes below /var/packages). JOBS limits the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
echo "Build finished: libraries and tools are in ${BUILD_DIR}/"

PREFIX=/var/packages/Ostwatch/target
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
fi
"${SUDO[@]}" cmake --install "$BUILD_DIR" --prefix "$PREFIX"
"${SUDO[@]}" cmake --install "$BUILD_DIR" --prefix "$PREFIX" --component demo

# The camera simulator, stopped by its pid whatever happens next.
simlog=$(mktemp)
"$BUILD_DIR/tests/sim/ostsim" >"$simlog" &
simpid=$!
stop_sim() {
  kill "$simpid" 2>/dev/null || true
  wait "$simpid" 2>/dev/null || true
  rm -f "$simlog"
}
trap stop_sim EXIT
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/^port \([0-9][0-9]*\)$/\1/p' "$simlog")
  [ -n "$port" ] && break
  kill -0 "$simpid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "The camera simulator did not start." >&2
  exit 1
fi
echo "Camera simulator (Ostsim Sim-1) on 127.0.0.1:$port, pid $simpid"

report=/tmp/DeviceStmTest.conf
"$PREFIX/bin/streamprobe" -b Ostsim -m Sim-1 127.0.0.1 "$port"
echo "Report ($report): the profiles the camera did not keep"
cat "$report"
