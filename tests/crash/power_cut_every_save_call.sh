#!/usr/bin/env bash
# Power cuts on the real game, replayed from its own calls. Each save of several data files runs
# in a real X server (Xvfb) under strace, driven with the mouse as a player would; power_cut_folders
# replays the traced calls through the power-cut model (what was not synced may be lost; a
# folder's entries may reach the disk in call order or in any order) and writes out every folder a
# cut after any call may leave. Each such folder must start into play with the whole set of files
# from before the save or after it, and leave nothing but data files:
#   - a cut after any call of the save run to its end;
#   - EIO at every call of the save that writes, renames, removes, syncs or fchmods its files
#     (whichever its trace shows), as strace injects it: the game ends with its message or passes
#     the failure over; then a cut after any later call, of the next start, or of the save play's
#     End makes after it.
# The replays must give at least a least number of such folders.
#
#   tests/crash/power_cut_every_save_call.sh path/to/Mozarimu
#
# Needs Xvfb, xdotool and strace (scripts/setup.sh --tests installs them), ptrace being allowed,
# and power_cut_folders built beside the game (in its tests/ folder). MOZA_XVFB_DISPLAY (":81")
# names the display to use; MOZA_CUT_CACHE a folder of started folders to share with
# kill_every_save_call.sh.
set -euo pipefail
unset QT_QPA_PLATFORM  # the real X server, whatever the test run chose

source "$(dirname "$0")/game_saves.sh"

# Waits up to five seconds for the game of folder $1 to end by itself.
wait_ended() {
  for _ in $(seq 50); do
    pgrep -f "^$1/Mozarimu" >/dev/null || return 0
    sleep 0.1
  done
  return 1
}

runs=0

# Fails the $2-th call $1 of save $save with EIO, and checks what follows.
fail_at() {
  local call=$1 n=$2 context="$save, EIO at $1 call $2" outcome="went on" failed
  start_with_fault "$save" "$call" "$n" error=EIO "$work/fault-trace"
  if ! "save_$save" "$dir" >/dev/null 2>&1; then
    # A failure the save cannot pass over ends the game with its message.
    if answer_yes "$ERROR_BOX" "$dir" && wait_ended "$dir"; then
      outcome="ended with its message"
    else
      fail "$context: the save neither ended nor showed a message; shown: $(shown_windows)"
    fi
  fi
  stop_game_in "$dir"
  wait "$strace_pid" 2>/dev/null || true
  failed=$(call_lines "$call" "$work/fault-trace" | sed -n "${n}p")
  [[ "$failed" == *"= -1 EIO"*"(INJECTED)"* ]] ||
    fail "$context: the call did not fail as asked: ${failed:0:80}"
  check_after_fault "$context" "$outcome, then the " "$work/fault-trace"
  runs=$((runs + 1))
}

# The run itself, read whole before it starts: a child of the shell can move the shared offset in
# this file, and a shell that read on from there would run whatever text it found.
main() {
  start_save_test "$1" power-cut

  # The least number of folders a power cut may leave that the replay must give: of the save run to
  # its end, of one run with a failed call and the next start and its save, and distinct ones over
  # all of a save's runs. Fewer means that the traces or the replay miss calls. (Today's saves give
  # at least 19, 14 and 38.)
  readonly LEAST_FOLDERS_WHOLE_SAVE=15
  readonly LEAST_FOLDERS_PER_FAULT=12
  readonly LEAST_FOLDERS_PER_SAVE=30

  for save in play make builtin_shuffle user_shuffle; do
    run_whole_save "$save"
    echo "== $save: calls made:$counts"
    least_folders_per_run=$LEAST_FOLDERS_WHOLE_SAVE
    check_cut_folders "$save, the save run to its end" "$save_dir" "$save_before" \
      "$(printf '%s\n' "$old" "$new")" "$work/save-trace"
    echo "   $save, the save run to its end: $replayed folders a cut may leave"
    least_folders_per_run=$LEAST_FOLDERS_PER_FAULT
    for_each_save_call fail_at
    require_folders "$save, over all its runs" "$LEAST_FOLDERS_PER_SAVE"
  done

  echo "== $runs failed calls; $cut_folders_checked folders a power cut may leave, $cut_folders_started of them started; $failures failures"
  [ "$failures" -eq 0 ]
}

main "$@"; exit
