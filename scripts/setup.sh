#!/usr/bin/env bash
# Installs what is missing (Debian 12), through sudo when not root.
#   scripts/setup.sh           what the game needs to build and run (scripts/play.sh)
#   scripts/setup.sh --tests   that, and what the tests need too (scripts/run-tests.sh)
set -euo pipefail

# The game: compiler, CMake and Ninja; Qt (its xcb headers too, for what only X tells about window
# frames); qt6-translations-l10n, Qt's own Japanese for the buttons of the message boxes; the font.
game_packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libxcb1-dev qt6-translations-l10n
               fonts-ipafont-gothic)

# The tests only. Qt Test comes with qt6-base-dev.
# libgtest-dev and libbenchmark-dev: the test programs and the speed benchmarks.
# xvfb, xauth, strace and xdotool: the test that kills the real game in the middle of its saves.
# openbox, fvwm and x11-utils: the test of window placement under window managers that frame
# late (openbox) and that put the client area where the frame was asked (fvwm).
# xserver-xephyr and x11-xserver-utils (xrandr): the test of windows on a screen that shrinks
# during play, in an X server whose size can change.
# qt6-base-private-dev: the test that unplugs a monitor of Qt's offscreen platform.
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth strace xdotool openbox fvwm x11-utils
               xserver-xephyr x11-xserver-utils qt6-base-private-dev)

packages=("${game_packages[@]}")
case "${1-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *)
    echo "usage: scripts/setup.sh [--tests]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  # Through env: sudo would drop the variable.
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi
