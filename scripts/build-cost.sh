#!/usr/bin/env bash
# Measures what the test command costs, tree by tree, from a cold compiler cache: for each tree
# the CPU-seconds and wall time of its build, the number of compile units, the ten most
# expensive units, the link time of the largest test programs, and the time of its tests.
# Each tree is configured as the test command configures it (scripts/lib-trees.sh) in a folder
# of its own, build-cost/<tree>/, and built with the compiler cache bypassed
# (CCACHE_DISABLE=1; OW_COST_CACHE=recache compiles everything but stores the results in the
# cache, which warms it for the test command). The report is build-cost/report.md.
#
#   bash scripts/build-cost.sh [armhf] [asan] [fuzz]      (default: all three)
#   taskset -c 0,1 bash scripts/build-cost.sh             (as on CI's 2 cores)
#
# OW_COST_TESTS=0 skips the test runs; OW_COST_JOBS sets the parallel jobs (default: the
# processors this process may use).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib-trees.sh
source scripts/lib-ctest.sh
bash scripts/install-deps.sh >/dev/null

trees=("$@")
[ "${#trees[@]}" -gt 0 ] || trees=(armhf asan fuzz)
jobs=${OW_COST_JOBS:-$(nproc)}
case ${OW_COST_CACHE:-off} in
  off) export CCACHE_DISABLE=1 ;;
  recache) export CCACHE_RECACHE=1 ;;
  *) echo "OW_COST_CACHE: off or recache" >&2; exit 2 ;;
esac
mkdir -p build-cost
report=build-cost/report.md
{
  echo "# Build cost, $(date -u '+%Y-%m-%d %H:%M UTC'), $(git rev-parse --short HEAD 2>/dev/null || echo '?')"
  echo
  echo "$jobs parallel jobs on $(nproc) processors (of $(nproc --all)); load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo
  echo "| tree | build wall s | build CPU s (user + system) | units | links | tests wall s | tests CPU s | cases |"
  echo "|---|---|---|---|---|---|---|---|"
} >"$report"
details=""

cpu_now() {  # CPU-seconds of this shell's finished children so far
  times | tail -1 | awk '{
    split($1, u, /[ms]/); split($2, s, /[ms]/);
    printf "%.1f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }'
}

for tree in "${trees[@]}"; do
  dir=build-cost/$tree
  rm -rf "$dir"
  echo "=== $tree: configure and build ($dir/)"
  ow_configure_tree "$tree" "$dir" >/dev/null
  cpu0=$(cpu_now); t0=$SECONDS
  cmake --build "$dir" -j "$jobs" --target "$(ow_tree_targets "$tree")" >"$dir/build.log" 2>&1 || {
    echo "=== $tree: build failed ($dir/build.log)"; tail -30 "$dir/build.log"; exit 1; }
  bwall=$((SECONDS - t0)); bcpu=$(awk -v a="$(cpu_now)" -v b="$cpu0" 'BEGIN{printf "%.0f", a-b}')
  # .ninja_log: start and end (ms) of each step of the last build; one step per object or link.
  steps=$(awk 'NR > 1' "$dir/.ninja_log")
  units=$(awk '$4 ~ /\.o$/' <<<"$steps" | wc -l)
  links=$(awk '$4 !~ /\.o$/ && $4 !~ /\.gch$/' <<<"$steps" | wc -l)
  top=$(awk '$4 ~ /\.o$/ {printf "%.1f %s\n", ($2 - $1) / 1000, $4}' <<<"$steps" | sort -rn | head -10)
  linktop=$(awk '$4 ~ /(^|\/)(test_|fuzz_)[^\/.]*$/ {printf "%.1f %s\n", ($2 - $1) / 1000, $4}' \
              <<<"$steps" | sort -rn | head -5)
  twall="-"; tcpu="-"; cases="-"
  if [ "${OW_COST_TESTS:-1}" = 1 ]; then
    cpu0=$(cpu_now); t0=$SECONDS
    if [ "$tree" = fuzz ]; then
      n=0
      for corpus in tests/fuzz/corpus/*/; do
        t=$(basename "$corpus")
        "$dir/tests/fuzz/$t" -runs=0 -timeout=10 "$corpus" >"$dir/corpus-$t.log" 2>&1 && n=$((n + 1))
      done
      cases="$n corpora"
    else
      env_args=()
      if [ "$tree" = asan ]; then
        env_args=(ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
                  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ubsan.supp")
      fi
      for a in "${env_args[@]}"; do export "${a?}"; done
      ow_ctest "$dir" "$tree" "$jobs" || true
      for a in "${env_args[@]}"; do unset "${a%%=*}"; done
      cases="${OW_CTEST_COUNTS[0]} passed, ${OW_CTEST_COUNTS[1]} failed"
    fi
    twall=$((SECONDS - t0)); tcpu=$(awk -v a="$(cpu_now)" -v b="$cpu0" 'BEGIN{printf "%.0f", a-b}')
  fi
  echo "| $tree | $bwall | $bcpu | $units | $links | $twall | $tcpu | $cases |" >>"$report"
  details+=$'\n'"## $tree"$'\n\n'"Most expensive units (s):"$'\n\n```\n'"$top"$'\n```\n\n'
  details+="Largest test program links (s):"$'\n\n```\n'"$linktop"$'\n```\n'
  echo "=== $tree: built in $bwall s ($bcpu CPU-s, $units units), tests $twall s ($tcpu CPU-s)"
done
echo "$details" >>"$report"
cat "$report"
