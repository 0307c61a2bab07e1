#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Arguments go to soul-judge.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/soul-judge" "$@"
