# What the tests that save with the real game share; sourced by
# tests/crash/kill_every_save_call.sh and tests/crash/power_cut_every_save_call.sh.
#
#   start_save_test GAME NAME
#                          the program GAME in `game`, the folder of its shipped data files in
#                          `shipped`, a folder of the test's own in `work` (removed at its end
#                          with every game started there), a private X server; `fail` counts
#                          `failures`
#   old_set_<save> DIR, save_<save> DIR
#                          each save of several data files (play, make, builtin_shuffle,
#                          user_shuffle): the files before it, and the clicks up to its end
#   fingerprint DIR        the four data files on one line
#   new_folder             a program folder of its own with the game in it
#   start_traced DIR OPTIONS...
#                          the game of DIR under strace with OPTIONS, on the calls on its files
#   run_whole_save SAVE    the save run to its end, traced, and how many calls of each kind it
#                          makes
#   for_each_save_call FUNCTION
#                          FUNCTION CALL N for every call of the save that run_whole_save ran
#   start_with_fault SAVE CALL N FAULT TRACE
#                          the files before the save in a new folder, and its game traced with
#                          FAULT put into the N-th CALL
#   check_after_fault CONTEXT TOLD TRACE
#                          the next start finds a whole set, and no power cut meanwhile mixes one
#   check_next_start DIR CONTEXT
#                          the next start, traced, must open play; then play's End saves again
#   check_cut_folders CONTEXT DIR BEFORE ALLOWED TRACES...
#                          every folder a power cut may leave during the traced runs must open
#                          play with one of the ALLOWED sets of files

source "$(dirname "${BASH_SOURCE[0]}")/../x_session.sh"

start_save_test() {
  game=$(realpath "$1")
  shipped=$(dirname "$game")
  # The program that replays traced calls through the power-cut model, built beside the game.
  power_cut_folders=$shipped/tests/power_cut_folders
  work=$(mktemp -d "${TMPDIR:-/tmp}/mozarimu-$2-XXXXXX")
  xvfb_pid=""
  trap end_save_test EXIT
  start_private_x "$work/xvfb.log"
  failures=0
}

end_save_test() {
  pkill -KILL -f "^$work/" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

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
# the game is gone, shows its error message, or the time is up.
wait_window() {
  local title=$1 tenths=$2 folder=$3 gone=${4:-} id
  for _ in $(seq "$tenths"); do
    if id=$(visible_window "$title") && { [ -z "$gone" ] || ! visible_window "$gone" >/dev/null; }; then
      echo "$id"
      return 0
    fi
    pgrep -f "^$folder/Mozarimu" >/dev/null || return 1
    # A message that ends the game: nothing else comes.
    [ "$title" != "$ERROR_BOX" ] && visible_window "$ERROR_BOX" >/dev/null && return 1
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

# The four data files of folder $1 on one line: each name and a hash of its bytes, or "missing".
fingerprint() {
  local f
  for f in Moza_FD.dat Moza_PD.dat Moza_PD2.dat Moza_AD.dat; do
    if [ -e "$1/$f" ]; then printf '%s %s ' "$f" "$(sha256sum <"$1/$f" | cut -c1-16)"; else printf '%s missing ' "$f"; fi
  done
  echo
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

# Stops the game of folder $1 as a kill would.
stop_game_in() {
  pkill -KILL -f "^$1/Mozarimu" 2>/dev/null || true
  for _ in $(seq 50); do pgrep -f "^$1/Mozarimu" >/dev/null || return 0; sleep 0.1; done
}

new_folder() {
  local dir
  dir=$(mktemp -d "$work/game-XXXXXX")
  cp "$game" "$dir/Mozarimu"
  echo "$dir"
}

# Opens play in the game of folder $1, just started: the title window, then Start. Prints why
# not when play does not open.
open_play() {
  if ! click_in "$TITLE" "$1" 162 138; then
    echo "no title window; shown: $(shown_windows)"
  elif ! wait_window "$PLAY" 50 "$1" "$TITLE" >/dev/null; then
    echo "Start does not open play; shown: $(shown_windows)"
  else
    return 0
  fi
  return 1
}

# Nothing but the data files and the game itself left in folder $1: what else is there.
left_behind() {
  (cd "$1" && ls -A | grep -v -e '^Moza_' -e '^Mozarimu$' -e '\.tmp$' || true)
  (cd "$1" && ls -A | grep -e '\.tmp$' || true)
}

# The next start after a kill or an error, traced into $work/next-trace: the title window, then
# play, with nothing left but data files; the files as start-up leaves them go to after_start.
# Then play's End saves again, and the files after that second save go to after_second_save.
check_next_start() {
  local dir=$1 context=$2 left why
  after_start="" after_second_save=""
  start_traced "$dir" -o "$work/next-trace" $TRACE_FILE_CALLS
  if ! why=$(open_play "$dir"); then
    fail "$context: the next start: $why"
  else
    after_start=$(fingerprint "$dir")
    left=$(left_behind "$dir")
    [ -z "$left" ] || fail "$context: left behind: $left"
    if click_in "$PLAY" "$dir" 546 30 && wait_window "$TITLE" 100 "$dir" "$PLAY" >/dev/null; then
      after_second_save=$(fingerprint "$dir")
    else
      fail "$context: play's End after the next start does not save"
    fi
  fi
  stop_game_in "$dir"
  wait "$strace_pid" 2>/dev/null || true
}

# The calls a save makes on its files, and nothing else makes on them.
readonly CALLS="write fsync unlink"
# strace's options for every call on the files that a power cut could take back, and what each
# writes; fchmod too, so that a fault put into it shows where it came.
readonly TRACE_FILE_CALLS="-y -xx -s 16777216 -e trace=openat,write,fsync,fdatasync,close,rename,renameat,renameat2,unlink,unlinkat,fchmod"

# strace's -P for every file of the folder $1 that a save touches, and for the folder itself
# (also under the name it is synced by, with "/" at its end).
save_paths() {
  local name
  printf -- '-P\n%s\n' "$1" "$1/" "$1/.Mozarimu.save"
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

# A copy of the data files of folder $1 as they are now, for the replay of what follows; prints
# where.
snapshot_files() {
  local copy
  copy=$(mktemp -d "$work/before-XXXXXX")
  cp -a "$1"/Moza_* "$copy/" 2>/dev/null || true
  echo "$copy"
}

# Makes a new folder (in `dir`) with the files from before save $1 (a copy of them in `before`),
# and starts its game traced into $5, with strace's fault $4 ("signal=KILL", "error=EIO") put into
# the $3-th call $2 on its files.
start_with_fault() {
  local save=$1 call=$2 n=$3 fault=$4 trace=$5
  dir=$(new_folder)
  "old_set_$save" "$dir"
  before=$(snapshot_files "$dir")
  start_traced "$dir" -o "$trace" $TRACE_FILE_CALLS -e inject="$call:$fault:when=$n"
}

# Runs `$1 CALL N` for the N-th call CALL of every call of CALLS that the save last run by
# run_whole_save made, as counted in `counts`.
for_each_save_call() {
  local entry call n
  for entry in $counts; do
    call=${entry%%:*}
    for n in $(seq 1 "${entry##*:}"); do
      "$1" "$call" "$n"
    done
  done
}

# After a run that a fault put into the save (traced into $3, in folder `dir` begun on the files
# in `before`): the next start must find the whole old or new set, told after $2; every folder a
# power cut may leave during that run, the next start and its second save must open play with
# one of those sets or the set after the second save.
check_after_fault() {
  local context=$1 told=$2 trace=$3
  check_next_start "$dir" "$context"
  if [ "$after_start" == "$old" ]; then
    echo "   $context: ${told}old set"
  elif [ "$after_start" == "$new" ]; then
    echo "   $context: ${told}new set"
  else
    fail "$context: a mix of old and new files: $after_start"
  fi
  check_cut_folders "$context" "$dir" "$before" \
    "$(printf '%s\n' "$old" "$new" "$after_second_save")" "$trace" "$work/next-trace"
}

# Runs save $1 to its end in a new folder, every call on its files traced into $work/save-trace.
# The files before it go to `old` (the folder to save_dir, a copy of the files to save_before),
# those after it to `new`, and how many of each call of CALLS it makes to `counts`
# (" fsync:7 rename:2 ...").
run_whole_save() {
  local save=$1 call count
  save_dir=$(new_folder)
  "old_set_$save" "$save_dir"
  old=$(fingerprint "$save_dir")
  save_before=$(snapshot_files "$save_dir")
  start_traced "$save_dir" -o "$work/save-trace" $TRACE_FILE_CALLS
  "save_$save" "$save_dir" || fail "$save: the save did not run to its end"
  wait_saved "$save_dir" "$old" || fail "$save: the save did not end"
  stop_game_in "$save_dir"
  wait "$strace_pid" 2>/dev/null || true
  new=$(fingerprint "$save_dir")
  [ "$old" != "$new" ] || fail "$save: the save changed nothing"
  counts=""
  for call in $CALLS; do
    count=$(call_lines "$call" "$work/save-trace" | wc -l)
    [ "$count" -gt 0 ] || fail "$save: the save makes no $call call on its files"
    counts+=" $call:$count"
  done
}

# --- power cuts ------------------------------------------------------------------------------

# What a start on a folder gives, by the folder's key: each is started once a test.
declare -A cut_outcomes=()
cut_folders_started=0
cut_folders_checked=0

# Starts a copy of the folder $1 a power cut left: "play" and its files on one line when the title
# shows, Start opens play and nothing but data files is left; otherwise why not.
start_cut_folder() {
  local dir left
  dir=$(new_folder)
  cp -a "$1/." "$dir/"
  "$dir/Mozarimu" >/dev/null 2>&1 &
  disown
  if ! wait_started "$dir"; then
    echo "the game did not start"
  elif ! open_play "$dir"; then
    :  # it has said why
  else
    left=$(left_behind "$dir")
    if [ -n "$left" ]; then echo "left behind: $left"; else echo "play $(fingerprint "$dir")"; fi
  fi
  stop_game_in "$dir"
  rm -rf "$dir"
}

# Every folder that a power cut may leave during the runs traced in $5..., begun on the files in
# folder $3 (the game's folder $2 before them), must open play with one of the sets of files in
# $4 (fingerprints, one a line).
check_cut_folders() {
  local context=$1 dir=$2 before=$3 allowed=$4 out n i key outcome set
  shift 4
  out=$(mktemp -d "$work/cuts-XXXXXX")
  if ! n=$("$power_cut_folders" "$dir" "$before" "$out" "$@" 2>"$out.error"); then
    fail "$context: the traced calls could not be replayed: $(cat "$out.error")"
    return
  fi
  local -A whole=()
  while IFS= read -r set; do
    [ -n "$set" ] && whole["play $set"]=1
  done <<<"$allowed"
  for i in $(seq "$n"); do
    key=$(cat "$out/$i.key")
    if [ -z "${cut_outcomes[$key]+set}" ]; then
      cut_outcomes[$key]=$(start_cut_folder "$out/$i")
      cut_folders_started=$((cut_folders_started + 1))
    fi
    outcome=${cut_outcomes[$key]}
    cut_folders_checked=$((cut_folders_checked + 1))
    [ -n "${whole[$outcome]+set}" ] && continue
    if [[ "$outcome" == play* ]]; then
      fail "$context, cut $(cat "$out/$i.cut"): a mix of files: ${outcome#play }"
    else
      fail "$context, cut $(cat "$out/$i.cut"): $outcome"
    fi
  done
  rm -rf "$out" "$out.error"
}
