#!/usr/bin/env bash
# Installs whatever the build, the tests and the game need and is not there yet (Debian 12).
set -euo pipefail

# qt6-translations-l10n: Qt's own Japanese for the buttons of the message boxes.
# strace and xdotool: the test that kills the real game in the middle of its saves.
# openbox, fvwm and x11-utils: the test of window placement under window managers that frame
# late (openbox) and that put the client area where the frame was asked (fvwm).
# xserver-xephyr and x11-xserver-utils (xrandr): the test of windows on a screen that shrinks
# during play, in an X server whose size can change.
packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev libxcb1-dev
          xvfb xauth fonts-ipafont-gothic qt6-translations-l10n strace xdotool openbox fvwm
          x11-utils xserver-xephyr x11-xserver-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
