#!/usr/bin/env bash
# Measures what the test command costs, tree by tree, from a cold compiler cache: for each tree
# the CPU-seconds and wall time of its build, the number of compile units, the ten most
# expensive units, the link time of the largest test programs, and the time of its tests.
# Each tree is configured as the test command configures it (scripts/lib-trees.sh), in the
# test command's own folder (build-armhf/, build-asan/, build-fuzz/), which is emptied first,
# and built with the compiler cache bypassed (CCACHE_DISABLE=1; OW_COST_CACHE=recache compiles
# everything but stores the results in the cache, which warms it for the test command). The
# report is build-cost.md.
#
#   bash scripts/build-cost.sh [armhf] [asan] [fuzz]      (default: all three)
#   taskset -c 0,1 bash scripts/build-cost.sh             (as on CI's 2 cores)
#
# OW_COST_TESTS=0 skips the test runs; OW_COST_JOBS sets the parallel jobs (default: the
# processors this process may use).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib-trees.sh
bash scripts/install-deps.sh >/dev/null

trees=("$@")
[ "${#trees[@]}" -gt 0 ] || trees=(armhf asan fuzz)
jobs=${OW_COST_JOBS:-$(nproc)}
case ${OW_COST_CACHE:-off} in
  off) export CCACHE_DISABLE=1 ;;
  recache) export CCACHE_RECACHE=1 ;;
  *) echo "OW_COST_CACHE: off or recache" >&2; exit 2 ;;
esac
report=build-cost.md
{
  echo "# Build cost, $(date -u '+%Y-%m-%d %H:%M UTC'), $(git rev-parse --short HEAD 2>/dev/null || echo '?')"
  echo
  echo "$jobs parallel jobs on $(nproc) processors (of $(nproc --all)); load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo
  echo "| tree | build wall s | build CPU s (user + system) | units | links | tests wall s | tests CPU s | cases |"
  echo "|---|---|---|---|---|---|---|---|"
} >"$report"
details=""

# Runs a command and adds its CPU-seconds (user + system, its whole process tree) to OW_CPU.
timed() {
  local out rc=0
  out=$(mktemp)
  /usr/bin/time -f "%U %S" -o "$out" "$@" || rc=$?
  OW_CPU=$(awk '{printf "%.0f", $1 + $2}' "$out")
  rm -f "$out"
  return "$rc"
}

for tree in "${trees[@]}"; do
  dir=build-$tree
  rm -rf "$dir"
  echo "=== $tree: configure and build ($dir/)"
  ow_configure_tree "$tree" "$dir" >/dev/null
  t0=$SECONDS
  timed cmake --build "$dir" -j "$jobs" --target "$(ow_tree_targets "$tree")" >"$dir/build.log" 2>&1 || {
    echo "=== $tree: build failed ($dir/build.log)"; tail -30 "$dir/build.log"; exit 1; }
  bwall=$((SECONDS - t0)); bcpu=$OW_CPU
  # .ninja_log: start and end (ms) of each step of the last build; one step per object or link.
  steps=$(awk 'NR > 1' "$dir/.ninja_log")
  units=$(awk '$4 ~ /\.o$/' <<<"$steps" | wc -l)
  links=$(awk '$4 !~ /\.o$/ && $4 !~ /\.gch$/' <<<"$steps" | wc -l)
  top=$(awk '$4 ~ /\.o$/ {printf "%.1f %s\n", ($2 - $1) / 1000, $4}' <<<"$steps" | sort -rn | awk 'NR <= 10')
  linktop=$(awk '$4 ~ /(^|\/)(test_|fuzz_)[^\/.]*$/ {printf "%.1f %s\n", ($2 - $1) / 1000, $4}' \
              <<<"$steps" | sort -rn | awk 'NR <= 5')
  twall="-"; tcpu="-"; cases="-"
  if [ "${OW_COST_TESTS:-1}" = 1 ]; then
    t0=$SECONDS
    if [ "$tree" = fuzz ]; then
      timed bash -c 'n=0; for c in tests/fuzz/corpus/*/; do t=$(basename "$c");
        "$0/tests/fuzz/$t" -runs=0 -timeout=10 "$c" >"$0/corpus-$t.log" 2>&1 && n=$((n + 1)); done;
        echo "$n" >"$0/corpora-passed"' "$dir" || true
      cases="$(cat "$dir/corpora-passed") corpora"
    else
      env_args=()
      if [ "$tree" = asan ]; then
        env_args=(ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
                  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ubsan.supp")
      fi
      timed env "${env_args[@]}" bash -c 'source scripts/lib-ctest.sh; ow_ctest "$1" "$2" "$3";
        echo "${OW_CTEST_COUNTS[*]}" >"$1/case-counts"' _ "$dir" "$tree" "$jobs" || true
      read -r -a counts <"$dir/case-counts"
      cases="${counts[0]} passed, ${counts[1]} failed"
    fi
    twall=$((SECONDS - t0)); tcpu=$OW_CPU
  fi
  echo "| $tree | $bwall | $bcpu | $units | $links | $twall | $tcpu | $cases |" >>"$report"
  details+=$'\n'"## $tree"$'\n\n'"Most expensive units (s):"$'\n\n```\n'"$top"$'\n```\n\n'
  details+="Largest test program links (s):"$'\n\n```\n'"$linktop"$'\n```\n'
  echo "=== $tree: built in $bwall s ($bcpu CPU-s, $units units), tests $twall s ($tcpu CPU-s)"
done
echo "$details" >>"$report"
cat "$report"
