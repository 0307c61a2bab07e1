#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/deps.sh" "$root/scripts/packages.txt" "$root/scripts/packages-test.txt"

# --sanitize: the whole suite once more under AddressSanitizer and UBSan, in build-asan/
# (SANITIZE_BUILD_DIR); any leak, memory error or undefined behaviour fails its test.
if [ "${1:-}" = "--sanitize" ]; then
  asan_build=${SANITIZE_BUILD_DIR:-$root/build-asan}
  BUILD_DIR=$asan_build "$root/scripts/build.sh" -DSJ_SANITIZE=ON -DSJ_BUILD_TESTS=ON
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$asan_build" --output-on-failure -j"$(nproc)"
  exit
fi
"$root/scripts/build.sh" -DSJ_BUILD_TESTS=ON
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# Fuzzers (tests/fuzz/*.cpp), when clang is here: built apart with libFuzzer and the sanitizers,
# each run for a bounded time; a crash, leak or sanitizer report fails the run. A fuzzer's seed
# folders are listed, one per line relative to the repository, in tests/fuzz/seeds/<name>.dirs.
if command -v clang++-14 >/dev/null && compgen -G "$root/tests/fuzz/*.cpp" >/dev/null; then
  fuzz_build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$fuzz_build" -DSJ_FUZZ=ON -DSJ_BUILD_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$fuzz_build" -j"$(nproc)" --target fuzzers
  for src in "$root"/tests/fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    corpus=$(mktemp -d)
    seeds=()
    if [ -f "$root/tests/fuzz/seeds/$name.dirs" ]; then
      while read -r d; do [ -n "$d" ] && seeds+=("$root/$d"); done <"$root/tests/fuzz/seeds/$name.dirs"
    fi
    echo "== fuzzing $name for ${FUZZ_SECONDS:-30} s"
    if ! "$fuzz_build/tests/fuzz/$name" -max_total_time="${FUZZ_SECONDS:-30}" -rss_limit_mb=2048 \
        -artifact_prefix="$fuzz_build/$name-" "$corpus" "${seeds[@]}" >"$fuzz_build/$name.log" 2>&1; then
      tail -n 40 "$fuzz_build/$name.log"
      echo "fuzzer $name failed; the input is in $fuzz_build/$name-*" >&2
      rm -rf "$corpus"
      exit 1
    fi
    rm -rf "$corpus"
  done
fi
