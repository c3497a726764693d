#!/usr/bin/env bash
# The threaded parts under ThreadSanitizer (gcc, build-tsan/): the driver factory's parallel
# probes, camera search, the WebSocket client (its service thread and watchdog) and the lock
# order of the detectors and the shared-detector registry. Builds only
# the test programs that hold them and runs their threaded cases; any report fails the run.
# OW_TSAN_JOBS: parallel compile jobs (default: the number of processors).
set -uo pipefail
cd "$(dirname "$0")/.."
dir=build-tsan
flags="-fsanitize=thread -fno-omit-frame-pointer"
# program and the GoogleTest filter of its threaded cases
runs=(
  "test_libcamdrv_deviceapi_factory:Factory.*:FactoryForms.*"
  "test_libcamdrv_camsearch:*"
  "test_libnetlink:WebSocketClientTest.*"
  "test_devicedet_core:SharedLockOrderTest.*:SharedDetTest.*"
)

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" >/dev/null || exit 1
targets=()
for r in "${runs[@]}"; do targets+=("${r%%:*}"); done
started=$SECONDS
cmake --build "$dir" -j "${OW_TSAN_JOBS:-$(nproc)}" --target "${targets[@]}" || exit 1
echo "=== tsan: built in $((SECONDS - started)) s"

passed=0
failed=0
for r in "${runs[@]}"; do
  prog=${r%%:*}
  filter=${r#*:}
  log=$dir/tsan-$prog.log
  if TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}" \
       "$dir/tests/$prog" --gtest_filter="$filter" >"$log" 2>&1 &&
     ! grep -q 'WARNING: ThreadSanitizer' "$log"; then
    echo "=== tsan $prog ($filter): $(grep -E '^\[  PASSED  \]' "$log")"
    passed=$((passed + 1))
  else
    echo "=== tsan $prog ($filter): FAILED ($log)"
    grep -A30 'WARNING: ThreadSanitizer' "$log" | head -60
    grep -E '^\[  FAILED  \]' "$log" | head
    failed=$((failed + 1))
  fi
done
echo "=== tsan: $passed passed, $failed failed"
[ "$failed" = 0 ]
