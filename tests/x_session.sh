# What the tests that run the real game in an X server share; sourced, not run.
#
#   start_private_x LOG [SIZE]
#                         starts Xvfb (a 1280x1024 screen unless told) on a display of its own,
#                         exports DISPLAY and sets xvfb_pid; fails the test clearly, with the
#                         server's own words from LOG, when it does not start
#   start_resizable_x LOG SIZE
#                         starts Xephyr with a screen of SIZE inside that Xvfb, on a display of its
#                         own whose size `xrandr -s` changes (Xvfb's can't be changed); exports its
#                         DISPLAY and sets xephyr_pid
#   visible_window TITLE  the id of a visible window captioned exactly TITLE, if any
#   wait_shown TITLE [GONE] [SECONDS]
#                         waits (ten seconds unless told) until a window captioned exactly TITLE is
#                         on screen and none captioned GONE is, and prints the first one's id: a
#                         click waits for the window it clicks and for the one that was leaving
#   wait_gone TITLE [SECONDS]
#                         waits until no window captioned exactly TITLE is on screen

# Waits until the X server $1 (pid $2), started with -displayfd writing to file $3, takes
# connections, and exports its DISPLAY; fails the test with its log $4 otherwise.
wait_for_server() {
  local name=$1 pid=$2 number=$3 log=$4
  for _ in $(seq 100); do
    if [ -s "$number" ]; then
      export DISPLAY=":$(tr -d '[:space:]' <"$number")"
      xdotool getmouselocation >/dev/null 2>&1 && return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: the X server ($name) did not start:"
  cat "$log"
  exit 1
}

start_private_x() {
  local log=$1 size=${2:-1280x1024} number="${1}.display"
  # Xvfb picks a free display itself and tells which: no other server, nor another run of these
  # tests, can take it in between.
  : >"$number"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number" >"$log" 2>&1 &
  xvfb_pid=$!
  wait_for_server Xvfb "$xvfb_pid" "$number" "$log"
}

start_resizable_x() {
  local log=$1 size=$2 number="${1}.display"
  : >"$number"
  Xephyr -displayfd 3 -screen "$size" -resizeable -nolisten tcp 3>"$number" >"$log" 2>&1 &
  xephyr_pid=$!
  wait_for_server Xephyr "$xephyr_pid" "$number" "$log"
}

visible_window() {
  local title=$1 pattern id
  # The caption as a whole, every character taken as itself; the name read back must match too.
  pattern="^$(printf '%s' "$title" | sed 's/[][\\.^$*+?(){}|]/\\&/g')\$"
  for id in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$title" ] && { echo "$id"; return 0; }
  done
  return 1
}

wait_shown() {
  local title=$1 gone=${2:-} seconds=${3:-10} id
  for _ in $(seq $((seconds * 20))); do
    if id=$(visible_window "$title") && { [ -z "$gone" ] || ! visible_window "$gone" >/dev/null; }; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

wait_gone() {
  local title=$1 seconds=${2:-10}
  for _ in $(seq $((seconds * 20))); do
    visible_window "$title" >/dev/null || return 0
    sleep 0.05
  done
  return 1
}
