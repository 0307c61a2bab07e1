#!/usr/bin/env bash
# Makes the pictures of the judging screens in docs/ (the book with its question, the verdict,
# level complete) from the screen builder on the shipped data, with no display. Run again after
# changing a screen: scripts/screenshots.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DSJ_BUILD_TESTS=ON
fi
cmake --build "$build" -j"$(nproc)" --target game_tests
mkdir -p docs
SJ_PICTURE_DIR="$PWD/docs" "$build/tests/game_tests" --gtest_filter='ScreenPictures.*'
ls -l docs/judging-book.png docs/judging-verdict.png docs/level-complete.png
