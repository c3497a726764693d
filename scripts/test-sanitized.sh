#!/usr/bin/env bash
# The host suite under AddressSanitizer and UndefinedBehaviorSanitizer (gcc, build-asan/), then
# every fuzz target over its committed corpus (clang, build-fuzz/), each input once: a
# regression run of seconds. Prints a summary line like the other suites:
#   "=== sanitized: 812 passed, 0 failed, 0 skipped"
# scripts/test-all.sh sources this file (OW_SANITIZED=0 leaves it out) and adds the counts to
# its totals; run alone it exits non-zero when anything failed.
# OW_SANITIZED_PARTS: "host fuzz" (default) or one of the two; OW_SANITIZED_JOBS: parallel jobs
# (default: the number of processors).

ow_sanitized_run() {
  local root jobs parts passed=0 failed=0 skipped=0 rc=0
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  source "$root/scripts/lib-trees.sh"
  source "$root/scripts/lib-ctest.sh"
  jobs=${OW_SANITIZED_JOBS:-$(nproc)}
  parts=${OW_SANITIZED_PARTS:-host fuzz}

  if [[ " $parts " == *" host "* ]]; then
    local dir=$root/build-asan started
    echo "=== sanitized host: build (build-asan/)"
    started=$SECONDS
    if ow_configure_tree asan "$dir" >/dev/null && cmake --build "$dir" -j "$jobs"; then
      echo "=== sanitized host: built in $((SECONDS - started)) s"
      echo "=== sanitized host: tests"
      ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0} \
      UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$root/scripts/ubsan.supp} \
        ow_ctest "$dir" "sanitized host" "$jobs" || rc=1
      passed=$((passed + OW_CTEST_COUNTS[0]))
      failed=$((failed + OW_CTEST_COUNTS[1]))
      skipped=$((skipped + OW_CTEST_COUNTS[2]))
    else
      echo "=== sanitized host: build failed"
      failed=$((failed + 1))
      rc=1
    fi
  fi

  if [[ " $parts " == *" fuzz "* ]]; then
    local bin=$root/build-fuzz/tests/fuzz corpus t started
    echo "=== sanitized fuzz corpora: build (build-fuzz/)"
    started=$SECONDS
    if bash "$root/scripts/fuzz-build.sh"; then
      echo "=== sanitized fuzz corpora: built in $((SECONDS - started)) s"
      for corpus in "$root"/tests/fuzz/corpus/*/; do
        t=$(basename "$corpus")
        if "$bin/$t" -runs=0 -timeout=10 "$corpus" >"$root/build-fuzz/corpus-$t.log" 2>&1; then
          passed=$((passed + 1))
        else
          echo "=== fuzz corpus $t: FAILED (build-fuzz/corpus-$t.log)"
          tail -20 "$root/build-fuzz/corpus-$t.log"
          failed=$((failed + 1))
          rc=1
        fi
      done
    else
      echo "=== sanitized fuzz corpora: build failed"
      failed=$((failed + 1))
      rc=1
    fi
  fi

  echo "=== sanitized: $passed passed, $failed failed, $skipped skipped"
  OW_SANITIZED_COUNTS=("$passed" "$failed" "$skipped")
  return "$rc"
}

if [[ "${BASH_SOURCE[0]}" != "$0" ]]; then
  # Sourced by test-all.sh: add to its totals.
  ow_sanitized_run || status=1
  total_passed=$((total_passed + OW_SANITIZED_COUNTS[0]))
  total_failed=$((total_failed + OW_SANITIZED_COUNTS[1]))
  total_skipped=$((total_skipped + OW_SANITIZED_COUNTS[2]))
else
  set -uo pipefail
  ow_sanitized_run
fi
