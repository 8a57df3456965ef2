#!/usr/bin/env bash
# Builds and runs every test: once with warnings as errors, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer; then, in Xvfb, kills the real game at every file call of its saves,
# fails those calls, replays power cuts from what it traced, and checks where its windows go under
# a window manager that frames them late, and, in Xephyr, when the screen or the frame changes.
#
# Each X server takes the first free display. MOZA_FIRST_DISPLAY=80 puts them on 80 and up
# instead (the kill test 80, the power-cut test 81, the window managers 82, the changing screen 83
# and 84), for a machine that others share.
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

# The X server display of the test $1-th in the list above, when MOZA_FIRST_DISPLAY is set.
display() { [ -z "${MOZA_FIRST_DISPLAY:-}" ] || echo ":$((MOZA_FIRST_DISPLAY + $1))"; }

# The two tests that save with the real game run side by side, each on its own X server; they
# share one cache of the folders a power cut may leave that the game was started on, so that each
# such folder is started once. Their outputs follow one another once both have ended.
logs=$(mktemp -d "${TMPDIR:-/tmp}/mozarimu-run-XXXXXX")
trap 'rm -rf "$logs"' EXIT
mkdir "$logs/started"
echo "=== kills during saves, and power cuts during saves (side by side) ==="
MOZA_CUT_CACHE=$logs/started MOZA_XVFB_DISPLAY=$(display 0) \
  bash tests/crash/kill_every_save_call.sh build/ci/Mozarimu >"$logs/kills" 2>&1 &
kills=$!
MOZA_CUT_CACHE=$logs/started MOZA_XVFB_DISPLAY=$(display 1) \
  bash tests/crash/power_cut_every_save_call.sh build/ci/Mozarimu >"$logs/power-cuts" 2>&1 &
power_cuts=$!
kills_status=0 power_cuts_status=0
wait "$kills" || kills_status=$?
wait "$power_cuts" || power_cuts_status=$?
echo "--- kills during saves (status $kills_status) ---"
cat "$logs/kills"
echo "--- power cuts during saves (status $power_cuts_status) ---"
cat "$logs/power-cuts"
if [ "$kills_status" -ne 0 ] || [ "$power_cuts_status" -ne 0 ]; then exit 1; fi

echo "=== window placement under a slow window manager ==="
MOZA_XVFB_DISPLAY=$(display 2) bash tests/placement/slow_window_manager.sh build/ci/Mozarimu
echo "=== windows on a changing screen and in changing frames ==="
MOZA_XVFB_DISPLAY=$(display 3) MOZA_XEPHYR_DISPLAY=$(display 4) \
  bash tests/placement/changing_screen.sh build/ci/Mozarimu
