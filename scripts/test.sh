#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/deps.sh" "$root/scripts/packages.txt" "$root/scripts/packages-test.txt"
"$root/scripts/build.sh" -DSJ_BUILD_TESTS=ON
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
