#!/usr/bin/env bash
# Deeper search: runs each fuzz target for a given time, starting from its committed corpus,
# and prints the executions per target. New inputs go to build-fuzz/corpus-work/<target>/, a
# failing input to build-fuzz/artifacts/<target>/ (minimise it with -minimize_crash=1 and add
# it to tests/fuzz/corpus/<target>/ as "crash-<what>" with the fix).
#
#   bash scripts/fuzz-deep.sh [seconds per target (300)] [target ...]   (default: all targets)
#
# OW_FUZZ_PARALLEL: targets run at the same time (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
parallel=${OW_FUZZ_PARALLEL:-3}

bash scripts/fuzz-build.sh
bin=build-fuzz/tests/fuzz
if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(cd "$bin" && ls fuzz_* | grep -v '\.' | sort)
fi

run_one() {  # target
  local t=$1 work=build-fuzz/corpus-work/$1 art=build-fuzz/artifacts/$1/
  mkdir -p "$work" "$art"
  "$bin/$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$art" "$work" "tests/fuzz/corpus/$t" >"build-fuzz/deep-$t.log" 2>&1
}

for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
    wait -n || true
  done
  echo "=== fuzz $t: ${seconds} s"
  rm -rf "build-fuzz/artifacts/$t"
  run_one "$t" &
done
wait || true

status=0
for t in "${targets[@]}"; do
  # A clean run ends with libFuzzer's "Done N runs" and leaves no failing input behind.
  if grep -q '^Done [0-9]* runs' "build-fuzz/deep-$t.log" &&
     [ -z "$(ls -A "build-fuzz/artifacts/$t")" ]; then
    result=clean
  else
    result=FAILED
    status=1
  fi
  # "stat::number_of_executed_units: 123456"
  execs=$(grep -E '^stat::number_of_executed_units' "build-fuzz/deep-$t.log" | awk '{print $2}')
  echo "=== fuzz $t: $result, ${execs:-?} executions (build-fuzz/deep-$t.log)"
done
exit "$status"
