#!/usr/bin/env bash
# Windows the player can always reach, and that come back exactly where they were, when the screen
# or the frame changes under the real game: under openbox, in Xephyr (whose screen `xrandr -s`
# resizes during play; Xvfb's can't be), the windows moved by dragging as a player does.
#  - the screen shrinks from 1280x1024 to 640x400 during play: the play window keeps its frame's
#    top-left on screen, and the title window, never moved, comes back centred on the small
#    screen; dragged near the big screen's bottom-right corner, it comes back just inside;
#  - on a screen smaller than a window (640x400): every window shows its frame's top-left, so its
#    title bar, on screen, and a window that fits lies wholly on it;
#  - the frame changes while the title window, dragged, waits behind play: openbox's theme changed
#    (`openbox --reconfigure`), or openbox taking over from fvwm; it comes back exactly where it
#    was, in one move; never moved, it stays centred in the new frame;
#  - two monitors side by side on one screen (`xrandr --setmonitor`), the primary on the right:
#    the title window and play open centred on the primary; the title window dragged onto the
#    other monitor keeps its place through a round of play and through options, and play, options
#    and help open centred there; never moved, the title window comes back centred on what is left
#    when the primary goes and the screen shrinks, and Start still opens play.
#
#   tests/placement/changing_screen.sh path/to/Mozarimu
#
# Needs Xvfb, Xephyr, xrandr, openbox, fvwm, xdotool and x11-utils (scripts/setup.sh installs them).
set -euo pipefail
unset QT_QPA_PLATFORM  # the real X server, whatever the test run chose

game=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
shipped=$(dirname "$game")
work=$(mktemp -d "${TMPDIR:-/tmp}/mozarimu-screen-XXXXXX")
source "$here/../x_session.sh"
trap end_session EXIT
# Room for Xephyr's screen at its widest, two monitors side by side: Xephyr takes no size larger
# than the one it starts with or 1600x1200. Each case sets the size it starts on.
start_private_x "$work/xvfb.log" 2560x1200
start_resizable_x "$work/xephyr.log" 2560x1024

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

readonly TITLE='モザリム Ver.2.01 - Present by Sorairo.Q'
readonly PLAY='モザリム - あくしょん - ★☆'
readonly OPTIONS='モザリム - おぷしょん'
readonly HELP='モザリム - へるぷ'



# The screen's size, "WxH".
screen_size() { xwininfo -root | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w "x" h}'; }

# Sets the screen to $1 ("WxH") and waits until the X server has it.
resize_screen() {
  xrandr -s "$1" >/dev/null 2>&1 || { fail "xrandr could not set the screen to $1"; return 1; }
  for _ in $(seq 100); do
    [ "$(screen_size)" == "$1" ] && return 0
    sleep 0.05
  done
  fail "the screen did not become $1"
  return 1
}

# The frame round window $1, "x y width height".
frame_rect() {
  local size place
  size=$(frame_size "$1")
  place=$(settled_place "$1")
  echo "${place%,*} ${place#*,} $size"
}

# Fails unless window $1's frame lies where $3 says on the screen as it is now: "whole" (wholly on
# it), "centred" (and centred within 2 px), "corner" (its top-left on it, so its title bar), or
# "inside-corner" (wholly on it, against its bottom-right corner); $2 names it.
expect_on_screen() {
  local id=$1 what=$2 how=$3 x y w h size sw sh
  read -r x y w h < <(frame_rect "$id")
  size=$(screen_size)
  sw=${size%x*}
  sh=${size#*x}
  echo "   $what: frame ${w}x${h} at $x,$y on a ${size} screen"
  if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ "$x" -ge "$sw" ] || [ "$y" -ge "$sh" ]; then
    fail "$what: the frame's top-left $x,$y is off the ${size} screen"
    return
  fi
  [ "$how" == corner ] && return
  if [ $((x + w)) -gt "$sw" ] || [ $((y + h)) -gt "$sh" ]; then
    fail "$what: the ${w}x${h} frame at $x,$y is not wholly on the ${size} screen"
    return
  fi
  case $how in
    centred) expect_centred "$what" "$x" "$y" "$w" "$h" 0 0 "$sw" "$sh" ;;
    inside-corner)
      [ "$x" -eq $((sw - w)) ] && [ "$y" -eq $((sh - h)) ] ||
        fail "$what: the frame at $x,$y is not just inside the screen's corner"
      ;;
  esac
}

# Fails unless the frame "$2 $3 $4 $5" (x y width height) is centred within 2 px on the
# rectangle "$6 $7 $8 $9"; $1 names it.
expect_centred() {
  local what=$1 x=$2 y=$3 w=$4 h=$5 mx=$6 my=$7 mw=$8 mh=$9
  local dx=$((2 * (x - mx) + w - mw)) dy=$((2 * (y - my) + h - mh))
  if [ "${dx#-}" -gt 4 ] || [ "${dy#-}" -gt 4 ]; then
    fail "$what: the frame's centre is ($dx, $dy) half pixels off the centre of $mw x $mh at $mx,$my"
  fi
}

# Clicks Start on title window $1 and prints the play window's id once it is there and the title
# window has gone.
start_play() {
  click_at "$1" 162 138
  wait_shown "$PLAY" "$TITLE"
}

# Clicks End on play window $1 and prints the title window's id once it is back and play gone.
end_play() {
  click_at "$1" 546 30
  wait_shown "$TITLE" "$PLAY"
}

# The screen shrinks during play.
shrinking_during_play() {
  local title play
  resize_screen 1280x1024 || return 0
  start_game
  title=$(wait_shown "$TITLE" "" 30) || { fail "no title window"; stop_game; return; }
  expect_on_screen "$title" "the title window at start" centred
  play=$(start_play "$title") || { fail "play did not open"; stop_game; return; }
  resize_screen 640x400 || { stop_game; return; }
  expect_on_screen "$play" "play, the screen shrunk under it" corner
  title=$(end_play "$play") || { fail "the title window did not come back"; stop_game; return; }
  expect_on_screen "$title" "the title window, never moved, back on the small screen" centred

  resize_screen 1280x1024 || { stop_game; return; }
  expect_on_screen "$title" "the title window, never moved, the screen grown again" centred
  drag_to "$title" 900 700
  [ "$(settled_place "$title")" == "900,700" ] || fail "the drag left the title window elsewhere"
  play=$(start_play "$title") || { fail "play did not open again"; stop_game; return; }
  resize_screen 640x400 || { stop_game; return; }
  # Play moves onto the small screen: End is clicked where it stays, as a player would.
  settled_place "$play" >/dev/null
  title=$(end_play "$play") || { fail "the title window did not come back again"; stop_game; return; }
  expect_on_screen "$title" "the title window dragged to 900,700, back on the small screen" \
    inside-corner
  stop_game
}

# Every window on a screen smaller than some of them.
smaller_than_a_window() {
  local title id kind caption
  resize_screen 640x400 || return 0
  start_game
  title=$(wait_shown "$TITLE" "" 30) || { fail "no title window on 640x400"; stop_game; return; }
  expect_on_screen "$title" "the title window on 640x400" whole
  id=$(start_play "$title") || { fail "play did not open on 640x400"; stop_game; return; }
  expect_on_screen "$id" "play on 640x400" corner
  title=$(end_play "$id") || { fail "no title window after play on 640x400"; stop_game; return; }
  for kind in options help; do
    case $kind in
      options) caption=$OPTIONS; click_at "$title" 66 186 ;;
      help) caption=$HELP; click_at "$title" 258 186 ;;
    esac
    id=$(wait_shown "$caption") || { fail "$kind did not open on 640x400"; continue; }
    if [ "$kind" == options ]; then
      expect_on_screen "$id" "options on 640x400" centred
      click_at "$id" 100 121
    else
      expect_on_screen "$id" "help on 640x400" corner
      # Help's OK lies below a 400-pixel screen: its close box leaves it.
      xdotool windowclose "$id" 2>/dev/null || xdotool key --window "$id" alt+F4
    fi
    title=$(wait_shown "$TITLE" "$caption") || { fail "$kind did not leave on 640x400"; break; }
  done
  stop_game
  resize_screen 1280x1024 || true
}

# Two 1280x1024 monitors side by side: "x y width height" of each.
readonly PRIMARY_MONITOR="1280 0 1280 1024"
readonly OTHER_MONITOR="0 0 1280 1024"

# Fails unless window $1's frame lies wholly on monitor $3 ("x y width height"), centred within
# 2 px; $2 names it.
expect_on_monitor() {
  local id=$1 what=$2 x y w h mx my mw mh
  read -r x y w h < <(frame_rect "$id")
  read -r mx my mw mh <<<"$3"
  echo "   $what: frame ${w}x${h} at $x,$y, the monitor $mw x $mh at $mx,$my"
  if [ "$x" -lt "$mx" ] || [ "$y" -lt "$my" ] || [ $((x + w)) -gt $((mx + mw)) ] ||
    [ $((y + h)) -gt $((my + mh)) ]; then
    fail "$what: the ${w}x${h} frame at $x,$y is not wholly on the monitor at $mx,$my"
    return
  fi
  expect_centred "$what" "$x" "$y" "$w" "$h" "$mx" "$my" "$mw" "$mh"
}

# Fails unless window $1's frame still stands at $2 ("x,y"); $3 tells after what.
expect_kept_at() {
  local after
  after=$(settled_place "$1")
  [ "$after" == "$2" ] || fail "the title window dragged to $2 stands at $after $3"
}

# Opens options or help ($1) from title window $2 and closes it by its OK once it is checked
# centred on monitor $3.
expect_dialog_on_monitor() {
  local kind=$1 title=$2 monitor=$3 caption id
  case $kind in
    options) caption=$OPTIONS; click_at "$title" 66 186 ;;
    help) caption=$HELP; click_at "$title" 258 186 ;;
  esac
  id=$(wait_shown "$caption") || { fail "$kind did not open"; return; }
  expect_on_monitor "$id" "$kind" "$monitor"
  case $kind in
    options) click_at "$id" 100 121 ;;
    help) click_at "$id" 540 332 ;;
  esac
  wait_gone "$caption" || fail "$kind did not close by its OK"
}

# The primary monitor on the right of the other.
on_two_monitors() {
  local title play kind
  resize_screen 2560x1024 || return 0
  xrandr --setmonitor other 1280/339x1024/271+0+0 none >/dev/null 2>&1 &&
    xrandr --setmonitor '*primary' 1280/339x1024/271+1280+0 default >/dev/null 2>&1 ||
    { fail "xrandr could not make two monitors"; return 0; }
  start_game
  title=$(wait_shown "$TITLE" "" 30) || { fail "no title window on two monitors"; stop_game; return; }
  expect_on_monitor "$title" "the title window at start" "$PRIMARY_MONITOR"
  play=$(start_play "$title") || { fail "play did not open"; stop_game; return; }
  expect_on_monitor "$play" "play" "$PRIMARY_MONITOR"
  title=$(end_play "$play") || { fail "the title window did not come back"; stop_game; return; }

  drag_to "$title" 300 200
  expect_kept_at "$title" 300,200 "after the drag"
  play=$(start_play "$title") || { fail "play did not open again"; stop_game; return; }
  expect_on_monitor "$play" "play, the title window on the other monitor" "$OTHER_MONITOR"
  title=$(end_play "$play") || { fail "the title window did not come back again"; stop_game; return; }
  expect_kept_at "$title" 300,200 "after a round of play"
  for kind in options help; do
    expect_dialog_on_monitor "$kind" "$title" "$OTHER_MONITOR"
    expect_kept_at "$title" 300,200 "after $kind"
  done
  stop_game

  start_game
  title=$(wait_shown "$TITLE" "" 30) || { fail "no title window, started again"; stop_game; return; }
  expect_on_monitor "$title" "the title window, started again" "$PRIMARY_MONITOR"
  xrandr --delmonitor primary >/dev/null 2>&1 || fail "xrandr could not remove the primary"
  resize_screen 1280x1024 || { stop_game; return; }
  expect_on_screen "$title" "the title window, never moved, the primary gone and the screen shrunk" \
    centred
  start_play "$title" >/dev/null || fail "Start opened no play window after the primary went"
  stop_game
}

# Openbox's own configuration with theme $1 in place of its own, in $work/rc.xml.
openbox_theme() {
  awk -v theme="$1" '
    /<theme>/ { in_theme = 1 }
    in_theme && /<name>/ && !done { sub(/<name>[^<]*<\/name>/, "<name>" theme "</name>"); done = 1 }
    { print }' /etc/xdg/openbox/rc.xml >"$work/rc.xml"
}

# The title window, dragged to 100,100, waits behind play while the frame changes in function $1;
# it comes back with its frame's top-left exactly there, where it first shows.
frame_changes_behind_play() {
  local change=$1 what=$2 title play first="" after
  start_game
  title=$(wait_shown "$TITLE" "" 30) || { fail "$what: no title window"; stop_game; return; }
  settled_place "$title" >/dev/null
  drag_to "$title" 100 100
  after=$(settled_place "$title")
  [ "$after" == "100,100" ] || fail "$what: the drag left the title window at $after"
  play=$(start_play "$title") || { fail "$what: play did not open"; stop_game; return; }
  "$change"
  click_at "$play" 546 30
  for _ in $(seq 2000); do
    title=$(visible_window "$TITLE") && { first=$(frame_place "$title"); break; }
  done
  [ -n "$first" ] || { fail "$what: no title window after play"; stop_game; return; }
  after=$(settled_place "$title")
  echo "   $what: the title window dragged to 100,100 came back first at $first, then at $after"
  [ "$first" == "100,100" ] && [ "$after" == "100,100" ] ||
    fail "$what: the title window came back at $first, then at $after, not at 100,100"
  stop_game
}

new_theme() {
  openbox_theme Clearlooks
  openbox --reconfigure
  sleep 0.5  # openbox takes its new theme in its own time; the game follows whenever it comes
}

new_window_manager() {
  stop_wm
  start_wm openbox "$work" --config-file "$work/rc.xml"
}

# Never moved, the title window stays centred when the window manager changes while it shows.
centred_through_a_new_window_manager() {
  local title
  start_game
  title=$(wait_shown "$TITLE" "" 30) || { fail "no title window under fvwm"; stop_game; return; }
  expect_on_screen "$title" "the title window under fvwm" centred
  stop_wm
  start_wm openbox "$work" --config-file "$work/rc.xml"
  expect_on_screen "$title" "the title window, openbox taken over from fvwm" centred
  stop_game
}

echo "-- openbox in Xephyr, the screen changing"
openbox_theme Onyx
start_wm openbox "$work" --config-file "$work/rc.xml"
shrinking_during_play
smaller_than_a_window
echo "-- two monitors, the primary on the right"
on_two_monitors
# One monitor again, the output's own, for the cases after.
xrandr --delmonitor primary >/dev/null 2>&1 || true
xrandr --delmonitor other >/dev/null 2>&1 || true
resize_screen 1280x1024 || true
echo "-- the frame changing"
frame_changes_behind_play new_theme "openbox, its theme changed"
stop_wm
start_wm fvwm "$work"
frame_changes_behind_play new_window_manager "openbox taking over from fvwm"
stop_wm
start_wm fvwm "$work"
centred_through_a_new_window_manager
stop_wm

echo "== windows on a changing screen and in changing frames: $failures failures"
[ "$failures" -eq 0 ]
