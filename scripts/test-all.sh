#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite on both targets: on the host
# under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/, with the fuzz corpora as
# regression runs: scripts/test-sanitized.sh), and for the target, 32-bit ARM hard-float,
# cross-built and run under qemu-user (build-armhf/). The sanitized host run stands in for a
# plain one (build/), which CI's time does not leave room for beside it.
# OW_SANITIZED=0 runs the plain host suite instead; OW_TEST_TARGETS="host armhf", "host" or
# "armhf" chooses the plain suites. Tree settings: scripts/lib-trees.sh; counting per case:
# scripts/lib-ctest.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${OW_SANITIZED:-1}" = 1 ]; then
  TARGETS=${OW_TEST_TARGETS:-armhf}
else
  TARGETS=${OW_TEST_TARGETS:-host armhf}
fi
JOBS=$(nproc)

bash scripts/install-deps.sh
source scripts/lib-trees.sh
source scripts/lib-ctest.sh

declare -A build_dir=([host]=build-host [armhf]=build-armhf)

total_passed=0
total_failed=0
total_skipped=0
status=0
for target in $TARGETS; do
  dir=${build_dir[$target]:?unknown target $target}
  echo "=== $target: build ($dir/)"
  ow_configure_tree "$target" "$dir" >/dev/null
  # Wall and CPU time: CI may have two cores, so the CPU time is what a build costs there.
  TIMEFORMAT="=== $target: built in %0R s (CPU: %0U s user, %0S s system)"
  time cmake --build "$dir" -j "$JOBS"

  echo "=== $target: tests"
  ow_ctest "$dir" "$target" "$JOBS" || status=1
  total_passed=$((total_passed + OW_CTEST_COUNTS[0]))
  total_failed=$((total_failed + OW_CTEST_COUNTS[1]))
  total_skipped=$((total_skipped + OW_CTEST_COUNTS[2]))
done

[ "${OW_SANITIZED:-1}" != 1 ] || source scripts/test-sanitized.sh  # ASan/UBSan suite, fuzz corpora
suites=$TARGETS
[ "${OW_SANITIZED:-1}" != 1 ] || suites="sanitized host, $suites"
echo "=== all suites ($suites) together:"
echo "total: $total_passed passed, $total_failed failed, $total_skipped skipped"
exit "$status"
