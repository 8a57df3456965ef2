#!/usr/bin/env bash
# Builds and runs every test: once with warnings as errors, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer; then, in Xvfb, kills the real game at every file call of its saves,
# fails those calls, replays power cuts from what it traced, and checks where its windows go under
# a window manager that frames them late, and, in Xephyr, when the screen or the frame changes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
for preset in ci asan; do
  echo "=== $preset ==="
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "=== kills during saves ==="
bash tests/crash/kill_every_save_call.sh build/ci/Mozarimu
echo "=== power cuts during saves ==="
bash tests/crash/power_cut_every_save_call.sh build/ci/Mozarimu
echo "=== window placement under a slow window manager ==="
bash tests/placement/slow_window_manager.sh build/ci/Mozarimu
echo "=== windows on a changing screen and in changing frames ==="
bash tests/placement/changing_screen.sh build/ci/Mozarimu
