#!/usr/bin/env bash
# Kills the real game with a real SIGKILL at every call that each save of several data files makes
# on its files to write, rename, remove, sync or fchmod them (whichever its trace shows), in a real
# X server (Xvfb), driving it with the mouse as a player would. Each run must have died by that
# signal at that very call. After each kill the next start must show the title window, Start must
# open play, and the four data files must be the whole set from before the save or the whole set
# after it; then play's End saves again. Every folder that a power cut may leave during the killed run, the next start and that
# second save, replayed from their traced calls, must open play with one of those sets or the
# one after the second save; and the replays must give at least a least number of such folders. It
# also checks that a fatal error ends the real program with a failure status.
#
#   tests/crash/kill_every_save_call.sh path/to/Mozarimu
#
# Needs Xvfb, xdotool and strace (scripts/setup.sh --tests installs them), and power_cut_folders
# built beside the game (in its tests/ folder). MOZA_XVFB_DISPLAY (":80") names the display to use;
# MOZA_CUT_CACHE a folder of started folders to share with power_cut_every_save_call.sh.
set -euo pipefail
unset QT_QPA_PLATFORM  # the real X server, whatever the test run chose

source "$(dirname "$0")/game_saves.sh"

total_runs=0

# Kills the game of save $save at the $2-th call $1 of the save, and checks what follows.
kill_at() {
  local call=$1 n=$2 context="$save, killed at $1 call $2" status made last
  start_with_fault "$save" "$call" "$n" signal=KILL "$work/kill-trace"
  "save_$save" "$dir" >/dev/null 2>&1 || true
  # The game must have died there and then: strace passes the signal on as its own end, and the
  # last call traced is the chosen one, cut off before it returned.
  for _ in $(seq 50); do kill -0 "$strace_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$strace_pid" 2>/dev/null; then
    stop_game_in "$dir"
    wait "$strace_pid" 2>/dev/null || true
    fail "$context: the game did not die at that call"
  else
    status=$(cat "$work/status" 2>/dev/null || echo none)
    made=$(call_lines "$call" "$work/kill-trace" | wc -l)
    last=$(tail -n 1 "$work/kill-trace")
    if [ "$status" != 137 ] || [ "$made" -ne "$n" ] || [[ "$last" != "$call("*"= ?"* ]]; then
      fail "$context: not killed at that call (status $status, $made $call calls, last: ${last:0:80})"
      sed 's/^/     | /' "$work/stderr"
    fi
  fi
  check_after_fault "$context" "" "$work/kill-trace"
  total_runs=$((total_runs + 1))
}

# The run itself, read whole before it starts: a child of the shell can move the shared offset in
# this file, and a shell that read on from there would run whatever text it found.
main() {
  start_save_test "$1" kill

  # The least number of folders a power cut may leave that the replay must give: of one killed run
  # with the next start and its save, and distinct ones over all the kills in one save. Fewer means
  # that the traces or the replay miss calls. (Today's saves give at least 14 and 41.)
  least_folders_per_run=12
  readonly LEAST_FOLDERS_PER_SAVE=30

  for save in play make builtin_shuffle user_shuffle; do
    # A save that runs to its end gives the new set, and the count of each call the game makes.
    run_whole_save "$save"
    echo "== $save: calls made:$counts"
    for_each_save_call kill_at
    require_folders "$save, over its kills" "$LEAST_FOLDERS_PER_SAVE"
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
    stop_game_in "$dir"
  fi

  echo "== $total_runs kills checked; $cut_folders_checked folders a power cut may leave, $cut_folders_started of them started; $failures failures"
  [ "$failures" -eq 0 ]
}

main "$@"; exit
