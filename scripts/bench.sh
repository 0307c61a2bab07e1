#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (optimised) and runs them all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
"$root/scripts/deps.sh"
BUILD_DIR=$build BUILD_TYPE=Release "$root/scripts/build.sh" -DSJ_BUILD_BENCH=ON -DSJ_BUILD_TESTS=OFF
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
echo "== runner"
"$root/bench/engine/runner_metrics.sh" "$build/soul-judge"
