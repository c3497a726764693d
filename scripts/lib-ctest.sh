# Sourced by the test scripts: runs one tree's CTest suite and counts it per GoogleTest case.
#
#   ow_ctest <build-dir> <label> <jobs> [ctest argument...]
#
# Prints the suite's summary line "=== <label>: N passed, N failed, N skipped" (and every failed
# case by name) and sets OW_CTEST_COUNTS=(passed failed skipped); returns non-zero when anything
# failed or the run reported nothing. The environment (ASAN_OPTIONS and the like) passes through.
ow_ctest() {
  local dir=$1 label=$2 jobs=$3
  shift 3
  local root log junit counts rc=0 started=$SECONDS
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  dir=$(cd "$dir" && pwd)  # ctest reads a relative report path from the tree it tests
  log=$dir/ctest-summary.log
  junit=$dir/ctest-junit.xml
  # Case reports of an earlier run would be counted again: start from none.
  rm -rf "$dir/gtest-results" "$junit"
  mkdir -p "$dir/gtest-results"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --output-junit "$junit" "$@" \
    >"$log" 2>&1 || rc=1
  echo "=== $label: tests ran in $((SECONDS - started)) s"
  grep -E '^[0-9]+% tests passed|\(Failed\)|\(Timeout\)|\(SEGFAULT\)|\(Subprocess aborted\)|\(Not Run\)' \
    "$log" || true
  if [ ! -s "$junit" ]; then
    echo "=== $label: ctest wrote no report ($log)"
    tail -20 "$log"
    OW_CTEST_COUNTS=(0 1 0)
    return 1
  fi
  counts=$(python3 "$root/scripts/gtest-summary.py" "$junit" "$dir/gtest-results") || {
    echo "=== $label: the report could not be read"
    OW_CTEST_COUNTS=(0 1 0)
    return 1
  }
  grep '^FAILED case: ' <<<"$counts" || true
  read -r -a OW_CTEST_COUNTS <<<"$(tail -1 <<<"$counts")"
  echo "=== $label: ${OW_CTEST_COUNTS[0]} passed, ${OW_CTEST_COUNTS[1]} failed, ${OW_CTEST_COUNTS[2]} skipped"
  if [ "${OW_CTEST_COUNTS[0]}" = 0 ] || [ "${OW_CTEST_COUNTS[1]}" != 0 ]; then
    rc=1
  fi
  return "$rc"
}
