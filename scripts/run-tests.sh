#!/usr/bin/env bash
# Builds and runs every test: once with warnings as errors, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer; then, in Xvfb, kills the real game at every file call of its saves,
# fails those calls, replays power cuts from what it traced, and checks where its windows go under
# a window manager that frames them late, and, in Xephyr, when the screen or the frame changes.
#
# The tests in X run side by side, each on X servers of its own: each server takes the first free
# display, or, when MOZA_FIRST_DISPLAY is set (80), the kill test takes 80, the power-cut test 81,
# the window managers 82, and the changing screen 83 and 84, for a machine that others share.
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
  echo "=== $preset done at ${SECONDS} s"
done

logs=$(mktemp -d "${TMPDIR:-/tmp}/mozarimu-run-XXXXXX")
trap 'rm -rf "$logs"' EXIT
# The two tests that save with the real game share one cache of the folders a power cut may leave
# that the game was started on: each such folder is started once.
mkdir "$logs/started"
export MOZA_CUT_CACHE=$logs/started

# The display with offset $1 from MOZA_FIRST_DISPLAY, or nothing (the first free one).
display() { [ -z "${MOZA_FIRST_DISPLAY:-}" ] || echo ":$((MOZA_FIRST_DISPLAY + $1))"; }

titles=() pids=()
# Runs the test titled $1, the command that follows, in the background, its output to a log.
beside() {
  local title=$1
  shift
  "$@" >"$logs/${#titles[@]}" 2>&1 &
  pids+=($!)
  titles+=("$title")
}
echo "=== the tests in X, side by side ==="
beside "kills during saves" env MOZA_XVFB_DISPLAY="$(display 0)" \
  bash tests/crash/kill_every_save_call.sh build/ci/Mozarimu
beside "power cuts during saves" env MOZA_XVFB_DISPLAY="$(display 1)" \
  bash tests/crash/power_cut_every_save_call.sh build/ci/Mozarimu
beside "window placement under a slow window manager" env MOZA_XVFB_DISPLAY="$(display 2)" \
  bash tests/placement/slow_window_manager.sh build/ci/Mozarimu
beside "windows on a changing screen and in changing frames" \
  env MOZA_XVFB_DISPLAY="$(display 3)" MOZA_XEPHYR_DISPLAY="$(display 4)" \
  bash tests/placement/changing_screen.sh build/ci/Mozarimu

failed=0
for i in "${!pids[@]}"; do
  status=0
  wait "${pids[$i]}" || status=$?
  echo "=== ${titles[$i]} (status $status) ==="
  cat "$logs/$i"
  [ "$status" -eq 0 ] || failed=1
done
echo "=== every test done at ${SECONDS} s"
exit "$failed"
