#!/usr/bin/env bash
# Measures the headless runner as a process: wall time to finish one frame (start-up included,
# target < 50 ms) and the resident memory of an idle headless run (target < 30 MB).
# Usage: runner_metrics.sh <path to soul-judge>
set -euo pipefail
bin=${1:?path to soul-judge}
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT

best=""
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  "$bin" --headless --frames 1 --save-dir "$saves" --log-level none
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "headless start to first frame (process, best of 5): ${best} ms"

"$bin" --headless --save-dir "$saves" --log-level none &
pid=$!
sleep 2
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
kill -TERM "$pid"
wait "$pid" || true
echo "idle headless runner resident memory: $((rss / 1024)) MB (${rss} kB)"
