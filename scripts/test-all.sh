#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite on both targets: on the host
# under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/, with the fuzz corpora as
# regression runs: scripts/test-sanitized.sh), and for the target, 32-bit ARM hard-float,
# cross-built and run under qemu-user (build-armhf/). The sanitized host run stands in for a
# plain one (build/), which CI's time does not leave room for beside it.
# OW_SANITIZED=0 runs the plain host suite instead; OW_TEST_TARGETS="host armhf", "host" or
# "armhf" chooses the plain suites.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${OW_SANITIZED:-1}" = 1 ]; then
  TARGETS=${OW_TEST_TARGETS:-armhf}
else
  TARGETS=${OW_TEST_TARGETS:-host armhf}
fi
JOBS=$(nproc)

bash scripts/install-deps.sh

declare -A build_dir=([host]=build [armhf]=build-armhf)

configure() {  # target build-dir
  local args=(-G Ninja)
  case $1 in
    host) args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    armhf)
      # Optimised as the host build but without debug information, which costs a third of the
      # compile time and is of little use under the emulator.
      args+=(-DCMAKE_BUILD_TYPE=Release
             "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG")
      # The toolchain file is read on the first configure only; CMake warns if it is given again.
      [ -f "$2/CMakeCache.txt" ] || args+=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake)
      ;;
    *) echo "unknown target $1" >&2; return 1 ;;
  esac
  cmake -S . -B "$2" "${args[@]}"
}

total_passed=0
total_failed=0
total_skipped=0
status=0
for target in $TARGETS; do
  dir=${build_dir[$target]:?unknown target $target}
  echo "=== $target: build ($dir/)"
  configure "$target" "$dir"
  # Wall and CPU time: CI has two cores, so the CPU time is what a build costs there.
  TIMEFORMAT="=== $target: built in %0R s (CPU: %0U s user, %0S s system)"
  time cmake --build "$dir" -j "$JOBS"

  echo "=== $target: tests"
  log="$dir/ctest-summary.log"
  started=$SECONDS
  set +e
  ctest --test-dir "$dir" --output-on-failure -j "$JOBS" | tee "$log"
  rc=${PIPESTATUS[0]}
  set -e
  echo "=== $target: tests ran in $((SECONDS - started)) s"
  [ "$rc" = 0 ] || status=1
  # "100% tests passed, 0 tests failed out of 9"
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1 || true)
  if [ -z "$line" ]; then
    echo "=== $target: ctest printed no summary"
    status=1
    continue
  fi
  failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
  ran=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
  # ctest counts a skipped test as not failed; it lists it as "  12 - Name (Skipped)".
  skipped=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log" || true)
  passed=$((ran - failed - skipped))
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failed))
  total_skipped=$((total_skipped + skipped))
  echo "=== $target: $passed passed, $failed failed, $skipped skipped"
done

[ "${OW_SANITIZED:-1}" != 1 ] || source scripts/test-sanitized.sh  # ASan/UBSan suite, fuzz corpora
suites=$TARGETS
[ "${OW_SANITIZED:-1}" != 1 ] || suites="sanitized host, $suites"
echo "=== all suites ($suites) together:"
echo "total: $total_passed passed, $total_failed failed, $total_skipped skipped"
exit "$status"
