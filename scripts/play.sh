#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: scripts/test.sh builds the tests)
# and starts it. Arguments go to soul-judge.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
BUILD_TARGET=soul-judge "$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/soul-judge" "$@"
