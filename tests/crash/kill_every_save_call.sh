#!/usr/bin/env bash
# Kills the real game with a real SIGKILL at every rename, fsync, unlink and fchmod call that each
# save of several data files makes on its files, in a real X server (Xvfb), driving it with the
# mouse as a player would. Each run must have died by that signal at that very call. After each
# kill the next start must show the title window, Start must open play, and the four data files
# must be the whole set from before the save or the whole set after it. It also checks that a
# fatal error ends the real program with a failure status.
#
#   tests/crash/kill_every_save_call.sh path/to/Mozarimu
#
# Needs Xvfb, xdotool and strace (scripts/setup.sh installs them).
set -euo pipefail
unset QT_QPA_PLATFORM  # the real X server, whatever the test run chose

game=$(realpath "$1")
shipped=$(dirname "$game")
work=$(mktemp -d "${TMPDIR:-/tmp}/mozarimu-kill-XXXXXX")
xvfb_pid=""
cleanup() {
  pkill -KILL -f "^$work/" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own.
source "$(dirname "$0")/../x_session.sh"
start_private_x "$work/xvfb.log"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# --- data files ------------------------------------------------------------------------------

# The stage table: rows 1..$1, the first $2 cleared, with line end $3.
stage_table() {
  awk -v rows="$1" -v cleared="$2" -v eol="$3" \
    'BEGIN { for (i = 1; i <= rows; i++) printf "%d,%d%s", i, (i <= cleared), eol }'
}
# $1 grid records, record k with a few cells of its own set to $2 (0: all blank).
records() {
  awk -v n="$1" -v mark="$2" 'BEGIN {
    for (k = 0; k < n; k++) {
      for (r = 0; r < 20; r++) {
        for (c = 0; c <= 32; c++) {
          v = 0
          if (mark && c < 32 && (r == 0 || (r == 1 && c == k % 32) || (r == 2 && c == int(k / 32)))) v = mark
          printf "%d\r\n", v
        }
      }
      printf "0\r\n"
    }
  }'
}

# --- driving the game ------------------------------------------------------------------------

# The id of the visible window whose caption is exactly $1 once no window captioned $4 (if told)
# is visible, waiting up to $2 tenths of a second while the game ($3, a folder) runs. Fails when
# the game is gone or the time is up.
wait_window() {
  local title=$1 tenths=$2 folder=$3 gone=${4:-} id
  for _ in $(seq "$tenths"); do
    if id=$(visible_window "$title") && { [ -z "$gone" ] || ! visible_window "$gone" >/dev/null; }; then
      echo "$id"
      return 0
    fi
    pgrep -f "^$folder/Mozarimu" >/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits until the game of folder $1, just launched, runs as itself: until then its process may
# still be the shell or strace that starts it, and waiting for its windows would take it for gone.
wait_started() {
  for _ in $(seq 100); do
    pgrep -f "^$1/Mozarimu" >/dev/null && return 0
    sleep 0.05
  done
  fail "the game in $1 did not start"
  return 1
}

# The captions of the windows on screen, for a failure's message.
shown_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null || true); do
    printf '[%s] ' "$(xdotool getwindowname "$id" 2>/dev/null)"
  done
}

# Clicks at client pixel ($3, $4) of the window captioned $1 in the game of folder $2, once that
# window is there and the one captioned $5 (if told), which was leaving, is gone.
click_in() {
  local id
  id=$(wait_window "$1" 50 "$2" "${5:-}") || return 1
  xdotool mousemove --window "$id" "$3" "$4" click 1 >/dev/null 2>&1 || return 1
}

# Answers Yes (the default button) to the question box captioned $1.
answer_yes() {
  local id
  id=$(wait_window "$1" 50 "$2") || return 1
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || xdotool windowfocus --sync "$id" >/dev/null 2>&1 || true
  xdotool mousemove --window "$id" 5 5 key --clearmodifiers Return >/dev/null 2>&1 || return 1
}

readonly TITLE='モザリム Ver.2.01 - Present by Sorairo.Q'
readonly PLAY='モザリム - あくしょん - ★☆'
readonly MAKE='モザリム - めいく'
readonly OPTIONS='モザリム - おぷしょん'
readonly CLEAR_BOX='モザリム - くりあ'
readonly ERROR_BOX='モザリム - エラー'

# Each save: the old set of files, and the clicks up to the one that saves. The title window
# shows again once a mode's save is done, and the mode's window is gone; the options dialog gets
# its caption back once the question box is gone. Each click waits for its window, and for the
# one that was leaving to be gone.
old_set_play() {
  stage_table 50 0 $'\n' >"$1/Moza_FD.dat"  # LF line ends: the save writes CR LF
  cp "$shipped/Moza_PD.dat" "$1/"
  : >"$1/Moza_AD.dat"
}
save_play() {
  click_in "$TITLE" "$1" 162 138 &&               # Start
    click_in "$PLAY" "$1" 222 186 "$TITLE" &&     # a piece on cell (0, 0)
    click_in "$PLAY" "$1" 546 30 &&               # End
    wait_window "$TITLE" 100 "$1" "$PLAY" >/dev/null
}

old_set_make() {
  stage_table 53 50 $'\r\n' >"$1/Moza_FD.dat"
  cp "$shipped/Moza_PD.dat" "$1/"
  records 3 1 >"$1/Moza_PD2.dat"
  records 51 0 >"$1/Moza_AD.dat"
}
save_make() {
  click_in "$TITLE" "$1" 162 186 &&                 # Make: user stage 54
    click_in "$MAKE" "$1" 228 33 "$TITLE" &&        # -1: stage 53
    click_in "$MAKE" "$1" 78 30 &&                  # clear it
    answer_yes "$CLEAR_BOX" "$1" &&
    click_in "$MAKE" "$1" 546 30 "$CLEAR_BOX" &&    # End
    wait_window "$TITLE" 100 "$1" "$MAKE" >/dev/null
}

old_set_builtin_shuffle() {
  stage_table 50 20 $'\r\n' >"$1/Moza_FD.dat"
  cp "$shipped/Moza_PD.dat" "$1/"
  records 21 0 >"$1/Moza_AD.dat"
}
# Option, then the shuffle button at y $2 of the options dialog, answered Yes in the box $3.
shuffle() {
  click_in "$TITLE" "$1" 66 186 &&
    click_in "$OPTIONS" "$1" 100 "$2" &&
    answer_yes "$3" "$1" &&
    wait_window "$OPTIONS" 100 "$1" "$3" >/dev/null
}
save_builtin_shuffle() { shuffle "$1" 29 'モザリム - シャッフル ２～４９面'; }

old_set_user_shuffle() {
  stage_table 56 53 $'\r\n' >"$1/Moza_FD.dat"
  cp "$shipped/Moza_PD.dat" "$1/"
  records 6 1 >"$1/Moza_PD2.dat"
  records 54 0 >"$1/Moza_AD.dat"
}
save_user_shuffle() { shuffle "$1" 75 'モザリム - シャッフル ５２～９９面'; }

fingerprint() {
  (cd "$1" && for f in Moza_FD.dat Moza_PD.dat Moza_PD2.dat Moza_AD.dat; do
    if [ -e "$f" ]; then echo "$f $(sha256sum <"$f" | cut -c1-64)"; else echo "$f missing"; fi
  done)
}

# Waits until the save in folder $1 has ended: its files are no longer the set $2 and neither the
# save's record nor a new file is left. Fails after ten seconds.
wait_saved() {
  for _ in $(seq 100); do
    if [ "$(fingerprint "$1")" != "$2" ] && [ -z "$(cd "$1" && ls -A | grep -e '\.tmp$' -e '^\.Mozarimu\.save$')" ]; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

stop_game() {
  pkill -KILL -f "^$1/Mozarimu" 2>/dev/null || true
  for _ in $(seq 50); do pgrep -f "^$1/Mozarimu" >/dev/null || return 0; sleep 0.1; done
}

new_folder() {
  local dir
  dir=$(mktemp -d "$work/game-XXXXXX")
  cp "$game" "$dir/Mozarimu"
  echo "$dir"
}

# The next start after a kill: the title window, then play, and nothing left but data files.
check_next_start() {
  local dir=$1 context=$2
  "$dir/Mozarimu" >/dev/null 2>&1 &
  disown
  wait_started "$dir" || return 0
  if ! click_in "$TITLE" "$dir" 162 138; then
    fail "$context: the next start shows no title window; shown: $(shown_windows)"
  elif ! wait_window "$PLAY" 50 "$dir" "$TITLE" >/dev/null; then
    fail "$context: Start does not open play"
  fi
  stop_game "$dir"
  local left
  left=$(cd "$dir" && ls -A | grep -v -e '^Moza_' -e '^Mozarimu$' || true)
  left+=$(cd "$dir" && ls -A | grep -e '\.tmp$' || true)
  [ -z "$left" ] || fail "$context: left behind: $left"
}

# The calls a save makes on its files, and nothing else makes on them.
readonly CALLS="rename fsync unlink fchmod"

# strace's -P for every file of the folder $1 that a save touches, and for the folder itself.
save_paths() {
  local name
  printf -- '-P\n%s\n' "$1" "$1/.Mozarimu.save"
  for name in Moza_FD.dat Moza_PD.dat Moza_PD2.dat Moza_AD.dat Moza_PD.txt; do
    printf -- '-P\n%s\n-P\n%s\n' "$1/$name" "$1/$name.tmp"
  done
}

# Runs the game of folder $1 under strace with the options that follow, in the background; the
# pid of the run goes to strace_pid, strace's exit status to $work/status once it ends.
start_traced() {
  local dir=$1 paths
  shift
  mapfile -t paths < <(save_paths "$dir")
  rm -f "$work/status"
  (
    status=0
    strace -qq -e signal=none "${paths[@]}" "$@" "$dir/Mozarimu" >/dev/null 2>"$work/stderr" ||
      status=$?
    echo "$status" >"$work/status"
  ) 2>/dev/null &
  strace_pid=$!
  wait_started "$dir" || true
}

# The lines of a trace for call $1.
call_lines() { grep -E "^$1\(" "$2" || true; }

total_runs=0

for save in play make builtin_shuffle user_shuffle; do
  # A save that runs to its end gives the new set, and the count of each call the game makes.
  dir=$(new_folder)
  "old_set_$save" "$dir"
  old=$(fingerprint "$dir")
  start_traced "$dir" -o "$work/trace" -e trace="${CALLS// /,}"
  "save_$save" "$dir" || fail "$save: the save did not run to its end"
  wait_saved "$dir" "$old" || fail "$save: the save did not end"
  stop_game "$dir"
  wait "$strace_pid" 2>/dev/null || true
  new=$(fingerprint "$dir")
  [ "$old" != "$new" ] || fail "$save: the save changed nothing"
  counts=""
  for call in $CALLS; do
    count=$(call_lines "$call" "$work/trace" | wc -l)
    [ "$count" -gt 0 ] || fail "$save: the save makes no $call call on its files"
    counts+=" $call:$count"
  done
  echo "== $save: calls made:$counts"

  for entry in $counts; do
    call=${entry%%:*}
    count=${entry##*:}
    for n in $(seq 1 "$count"); do
      context="$save, killed at $call call $n"
      dir=$(new_folder)
      "old_set_$save" "$dir"
      start_traced "$dir" -o "$work/kill-trace" -e trace="$call" \
        -e inject="$call":signal=KILL:when="$n"
      "save_$save" "$dir" >/dev/null 2>&1 || true
      # The game must have died there and then: strace passes the signal on as its own end, and
      # the last call traced is the chosen one, cut off before it returned.
      for _ in $(seq 50); do kill -0 "$strace_pid" 2>/dev/null || break; sleep 0.1; done
      if kill -0 "$strace_pid" 2>/dev/null; then
        stop_game "$dir"
        wait "$strace_pid" 2>/dev/null || true
        fail "$context: the game did not die at that call"
      else
        status=$(cat "$work/status" 2>/dev/null || echo none)
        made=$(call_lines "$call" "$work/kill-trace" | wc -l)
        last=$(tail -n 1 "$work/kill-trace")
        if [ "$status" != 137 ] || [ "$made" -ne "$n" ] || [[ "$last" != *"= ?"* ]]; then
          fail "$context: not killed at that call (status $status, $made $call calls, last: $last)"
          sed 's/^/     | /' "$work/stderr"
        fi
      fi
      check_next_start "$dir" "$context"
      after=$(fingerprint "$dir")
      if [ "$after" == "$old" ]; then
        echo "   $context: old set"
      elif [ "$after" == "$new" ]; then
        echo "   $context: new set"
      else
        fail "$context: a mix of old and new files"
        diff <(echo "$old") <(echo "$after") || true
      fi
      total_runs=$((total_runs + 1))
    done
  done
done

# A fatal error ends the real program with a failure status: here the missing boards file.
dir=$(new_folder)
old_set_play "$dir"
rm "$dir/Moza_AD.dat"
"$dir/Mozarimu" >/dev/null 2>&1 &
pid=$!
wait_started "$dir" || true
if answer_yes "$ERROR_BOX" "$dir"; then
  status=0
  wait "$pid" || status=$?
  [ "$status" -ne 0 ] || fail "a missing data file ended the program with status 0"
  echo "== a missing data file ends the program with status $status"
else
  fail "no message for a missing data file"
  stop_game "$dir"
fi

echo "== $total_runs kills checked, $failures failures"
[ "$failures" -eq 0 ]
