#!/usr/bin/env bash
# Where the real game's windows go under real window managers, in a real X server (Xvfb), the
# windows moved by dragging their title bars as a player does.
#
# Under openbox, which moves the frame to the place asked for and tells a window's frame before it
# shows, and under fvwm, which moves the client area there and tells nothing beforehand:
#  - every window's frame is centred (within 2 px) at its first opening and at a reopening after a
#    drag, and the drag holds;
#  - the title window keeps its place through rounds of play, centred or where the player dragged
#    it;
#  - under openbox, the title window's first place on screen is its final one: no jump;
#  - play, options and help, at their first opening and at a reopening, never move after they
#    first show: what the title window taught of the window manager serves them (watched through
#    the X server's events, which tell moves that looks now and then miss).
# Under openbox also, framing late:
#  - held: openbox stopped while a moved play or options window opens again, resumed a second
#    later; the window must open exactly where it opens when framed in time.
#  - by fits: openbox stopped and resumed every 25 ms for two seconds while it opens; the same.
#  - late at start: openbox stopped for a second while the game starts; the title window must
#    stand where it stands when framed in time, and once the player has moved it and played a
#    round, show again where the player left it.
# Under openbox once more, on a slow disk: every fsync and fdatasync of the game 150 ms slower (a
# small library, built here and preloaded), so that leaving play saves for about a second before
# the title window shows again; the openings, the rounds of play and the late framings the same.
#
# Every click waits for the game, never for a time: for the window it clicks to be on screen and
# for the window that was leaving to be gone.
#
#   tests/placement/slow_window_manager.sh path/to/Mozarimu [runs of the late framings]
#
# Needs Xvfb, openbox, fvwm, xdotool, x11-utils, a C++ compiler and the xcb headers
# (scripts/setup.sh installs them).
set -euo pipefail
unset QT_QPA_PLATFORM  # the real X server, whatever the test run chose

game=$(realpath "$1")
runs=${2:-2}
here=$(dirname "$(realpath "$0")")
shipped=$(dirname "$game")
work=$(mktemp -d "${TMPDIR:-/tmp}/mozarimu-placement-XXXXXX")
preload=""  # the slow disk, when the game runs on it
source "$here/../x_session.sh"
trap end_session EXIT
start_private_x "$work/xvfb.log"
readonly SCREEN_WIDTH=1280 SCREEN_HEIGHT=1024  # as x_session.sh starts Xvfb



failures=0
watcher="$work/move_watch"  # tells every showing and move of the game's windows
c++ -std=c++20 -O2 -o "$watcher" "$here/move_watch.cpp" -lxcb ||
  { echo "FAIL: the watcher of moves did not build"; exit 1; }
watch_log=""
title_in_time=""  # where the title window stands when framed in time
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

readonly TITLE='モザリム Ver.2.01 - Present by Sorairo.Q'
readonly PLAY='モザリム - あくしょん - ★☆'
readonly OPTIONS='モザリム - おぷしょん'
readonly HELP='モザリム - へるぷ'

# The id of the visible window captioned exactly $1 once none captioned $2 (if told) is, waiting
# up to $3 seconds (ten unless told).
window_id() { wait_shown "$1" "${2:-}" "${3:-10}"; }







# Openbox by fits while a window opens: stopped and resumed every 25 ms for two seconds.
by_fits() {
  for _ in $(seq 40); do
    kill -STOP "$wm_pid"
    sleep 0.025
    kill -CONT "$wm_pid"
    sleep 0.025
  done
}

# The title button that opens each window, in client pixels, and what leaves it again.
opener() { case $1 in play) echo "162 138" ;; options) echo "66 186" ;; help) echo "258 186" ;; esac; }
caption() { case $1 in play) echo "$PLAY" ;; options) echo "$OPTIONS" ;; help) echo "$HELP" ;; esac; }
# Leaves window $2, of kind $1, by its own button and waits until it is gone and the title window
# is there; prints the title window's id.
leave() {
  case $1 in
    play) click_at "$2" 546 30 ;;
    options) click_at "$2" 100 121 ;;
    help) click_at "$2" 540 332 ;;
  esac
  window_id "$TITLE" "$(caption "$1")"
}
# Opens the window of kind $1 from the title window $2, framed at once or not, and prints its id
# once it is there and, for play, the title window has gone.
open_from_title() {
  # shellcheck disable=SC2046
  click_at "$2" $(opener "$1")
  shown_from_title "$1"
}
shown_from_title() {
  local gone=""
  [ "$1" == play ] && gone=$TITLE
  window_id "$(caption "$1")" "$gone"
}

# How far the centre of the frame round window $1 stands off the screen's centre, "dx,dy", in
# half pixels.
off_centre() {
  local width height place x y
  read -r width height < <(frame_size "$1")
  place=$(frame_place "$1")
  x=${place%,*}
  y=${place#*,}
  echo "$((2 * x + width - SCREEN_WIDTH)),$((2 * y + height - SCREEN_HEIGHT))"
}

# Fails unless window $1's frame is centred within 2 px; $2 names the window and the moment.
expect_centred() {
  local off dx dy
  off=$(off_centre "$1")
  dx=${off%,*}
  dy=${off#*,}
  if [ "${dx#-}" -gt 4 ] || [ "${dy#-}" -gt 4 ]; then
    fail "$2: the frame's centre is ($dx, $dy) half pixels off the screen's"
  fi
}

# The frame place of the window captioned $1 the moment it first shows, and its id, "x,y id".
first_place() {
  local id
  for _ in $(seq 2000); do
    if id=$(visible_window "$1"); then
      echo "$(frame_place "$id") $id"
      return 0
    fi
  done
  return 1
}

# Fails if the window captioned $2 has moved since it last showed, by the watcher's log; $1 names
# the window and the moment.
expect_no_move_since_shown() {
  local moves
  moves=$(awk -v caption="$2" '{ line = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", line) }
    line == caption && $2 == "show" { moves = "" }
    line == caption && $2 == "move" { moves = moves " to " $3 " at " $1 " ms" }
    END { print moves }' "$watch_log")
  [ -z "$moves" ] || fail "$1 moved after it showed:$moves"
}

# Under window manager $1: the title, play, options and help windows open centred; play, options
# and help, dragged away, hold there and open centred again, and never move after they show.
openings() {
  local wm=$1 title first settled kind id moved again watch
  watch_log="$work/moves-${wm//[^a-z]/-}.log"
  "$watcher" "${TITLE%% *}" >"$watch_log" &
  watch=$!
  start_game
  read -r first title < <(first_place "$TITLE") || {
    fail "$wm: no title window"
    stop_game
    kill "$watch"
    return
  }
  settled=$(settled_place "$title")
  expect_centred "$title" "$wm: the title window"
  echo "   $wm: the title window first showed at $first, stands at $settled"
  if [[ "$wm" == openbox* ]] && [ "$first" != "$settled" ]; then
    fail "$wm: the title window first showed at $first and moved to $settled"
  fi
  for kind in play options help; do
    id=$(open_from_title "$kind" "$title") || { fail "$wm: $kind did not open"; break; }
    settled=$(settled_place "$id")
    expect_centred "$id" "$wm: $kind at its first opening"
    expect_no_move_since_shown "$wm: $kind at its first opening" "$(caption "$kind")"
    drag_to "$id" 40 50
    moved=$(settled_place "$id")
    [ "$moved" == "40,50" ] || fail "$wm: the drag left $kind at $moved"
    title=$(leave "$kind" "$id") || { fail "$wm: $kind did not leave"; break; }
    id=$(open_from_title "$kind" "$title") || { fail "$wm: $kind did not open again"; break; }
    again=$(settled_place "$id")
    expect_centred "$id" "$wm: $kind opened again after a drag"
    expect_no_move_since_shown "$wm: $kind opened again after a drag" "$(caption "$kind")"
    echo "   $wm: $kind opened at $settled, dragged to $moved, opened again at $again"
    title=$(leave "$kind" "$id") || { fail "$wm: $kind did not leave again"; break; }
  done
  stop_game
  kill "$watch" 2>/dev/null || true
  wait "$watch" 2>/dev/null || true
}

# Under window manager $1: the title window keeps its place through rounds of play, centred as
# it opened, and then where the player dragged it.
title_through_rounds() {
  local wm=$1 title start centred round play now
  start_game
  title=$(window_id "$TITLE" "" 30) || { fail "$wm: no title window"; stop_game; return; }
  start=$(settled_place "$title")
  centred=$start
  for round in 1 2 3 4; do
    [ "$round" == 3 ] && { drag_to "$title" 100 100; start=$(settled_place "$title"); }
    play=$(open_from_title play "$title") || { fail "$wm: play did not open in round $round"; break; }
    settled_place "$play" >/dev/null
    local clicked=$EPOCHREALTIME
    title=$(leave play "$play") || { fail "$wm: no title window after round $round"; break; }
    if [ -n "$preload" ] && [ "$round" == 1 ]; then
      # Leaving play saves; on the slow disk the title window comes back much later.
      local took=$(((${EPOCHREALTIME/./} - ${clicked/./}) / 1000))
      echo "   $wm: the title window came back $took ms after End"
      [ "$took" -ge 300 ] || fail "$wm: the slow disk did not slow the save ($took ms)"
    fi
    now=$(settled_place "$title")
    [ "$now" == "$start" ] || fail "$wm: the title window went from $start to $now in round $round"
  done
  echo "   $wm: the title window stood at $centred through two rounds of play, dragged to $start" \
    "through two more"
  [ "$start" == "100,100" ] || fail "$wm: the drag left the title window at $start"
  stop_game
}

# A window moved by the player reopens under a window manager that is $2 (held or fits).
reopen_moved() {
  local kind=$1 way=$2 run=$3 title id first moved again
  local context="$kind $way $run${preload:+, slow disk}"
  start_game
  title=$(window_id "$TITLE" "" 30) || { fail "$context: no title window"; stop_game; return; }
  title_in_time=$(settled_place "$title")
  id=$(open_from_title "$kind" "$title") || { fail "$context: did not open"; stop_game; return; }
  first=$(settled_place "$id")
  drag_to "$id" 40 50
  moved=$(settled_place "$id")
  [ "$moved" == "40,50" ] || fail "$context: the drag left the window at $moved"
  title=$(leave "$kind" "$id") || { fail "$context: did not leave"; stop_game; return; }
  if [ "$way" == held ]; then
    kill -STOP "$wm_pid"
    # shellcheck disable=SC2046
    click_at "$title" $(opener "$kind")
    sleep 1
    kill -CONT "$wm_pid"
  else
    by_fits &
    local fits=$!
    # shellcheck disable=SC2046
    click_at "$title" $(opener "$kind")
    wait "$fits"
  fi
  id=$(shown_from_title "$kind") || { fail "$context: did not reopen"; stop_game; return; }
  again=$(settled_place "$id")
  echo "   $context: framed in time at $first, moved to $moved, reopened at $again"
  [ "$again" == "$first" ] || fail "$context: reopened at $again, not at $first"
  stop_game
}

# The title window, framed late at start, stays where the player moved it through a round.
title_late_at_start() {
  local run=$1 title first moved again play
  local context="start $run${preload:+, slow disk}"
  kill -STOP "$wm_pid"
  start_game
  sleep 1
  kill -CONT "$wm_pid"
  title=$(window_id "$TITLE" "" 30) || { fail "$context: no title window"; stop_game; return; }
  first=$(settled_place "$title")
  [ "$first" == "$title_in_time" ] ||
    fail "$context: the title window framed late stands at $first, not at $title_in_time"
  drag_to "$title" 100 100
  moved=$(settled_place "$title")
  [ "$moved" == "100,100" ] || fail "$context: the drag left the title window at $moved"
  play=$(open_from_title play "$title") || { fail "$context: play did not open"; stop_game; return; }
  settled_place "$play" >/dev/null
  title=$(leave play "$play") || { fail "$context: no title window after play"; stop_game; return; }
  again=$(settled_place "$title")
  echo "   title, framed late at start at $first, moved to $moved, after a round of play at $again"
  [ "$again" == "$moved" ] || fail "$context: the title window went from $moved to $again"
  stop_game
}

# Every late framing under openbox, `runs` times over.
late_framings() {
  for run in $(seq "$runs"); do
    reopen_moved play held "$run"
    reopen_moved play fits "$run"
    reopen_moved options held "$run"
    reopen_moved options fits "$run"
    title_late_at_start "$run"
  done
}

for wm in openbox fvwm; do
  echo "-- $wm"
  start_wm "$wm" "$work"
  openings "$wm"
  title_through_rounds "$wm"
  [ "$wm" == openbox ] && late_framings
  stop_wm
done

echo "-- openbox, every fsync of the game 150 ms slower"
preload="$work/slow_disk.so"
c++ -shared -fPIC -O2 -o "$preload" "$here/slow_disk.cpp" -ldl ||
  { echo "FAIL: the slow disk did not build"; exit 1; }
start_wm openbox "$work"
openings "openbox, slow disk"
title_through_rounds "openbox, slow disk"
late_framings
stop_wm

echo "== window placement under a slow window manager: $failures failures"
[ "$failures" -eq 0 ]
