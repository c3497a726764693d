# Sourced by the test and measurement scripts: how each build tree of the test command is
# configured, in one place.
#
#   ow_configure_tree <tree> <build-dir>
#
# Trees: "host" (plain, build-host/), "armhf" (the target, cross-built, build-armhf/), "asan" (the
# host under AddressSanitizer and UndefinedBehaviorSanitizer, build-asan/) and "fuzz" (clang with
# libFuzzer, build-fuzz/; only its fuzz targets are built). All of them compile each folder's
# sources in unity groups (OW_UNITY) and carry no or little debug information: they are built
# to run the tests, and the cost of building them is what CI's time pays; the benchmark programs
# are left out (OW_BENCH). The developer build (scripts/build.sh) compiles every file on its own.
ow_configure_tree() {
  local tree=$1 dir=$2 flags
  local args=(-G Ninja "-DOW_UNITY=${OW_UNITY:-ON}" -DOW_BENCH=OFF)
  case $tree in
    host)
      args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    armhf)
      # Optimised as the target runs it, without debug information, which costs a third of the
      # compile time and is of little use under the emulator.
      args+=(-DCMAKE_BUILD_TYPE=Release
             "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
             # The test code itself at -O1: the libraries keep the target's -O2.
             -DOW_TEST_CODE_FLAGS=-O1)
      # The toolchain file is read on the first configure only; CMake warns if it is given again.
      [ -f "$dir/CMakeCache.txt" ] || args+=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake)
      ;;
    asan)
      # gcc's uninitialised-use analysis gives false reports on instrumented code (std::regex).
      flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
      flags+=" -Wno-maybe-uninitialized"
      # -O1 and line tables only: quicker to build than -O2 -g, and reports still name every line.
      args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags"
             "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
             "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
             # The test code itself unoptimised: it compiles quicker, and the libraries under
             # test keep -O1.
             -DOW_TEST_CODE_FLAGS=-O0)
      ;;
    fuzz)
      flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
      flags+=" -fno-omit-frame-pointer"
      args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DOW_FUZZ=ON
             "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags"
             "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
             "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
      [ -f "$dir/CMakeCache.txt" ] || args+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
      ;;
    *) echo "unknown tree $tree" >&2; return 1 ;;
  esac
  cmake -S "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)" -B "$dir" "${args[@]}"
}

# What each tree builds: everything, or the fuzz targets alone.
ow_tree_targets() {
  case $1 in
    fuzz) echo fuzz_all ;;
    *) echo all ;;
  esac
}
