# What the tests that run the real game in an X server share; sourced, not run.
#
#   start_private_x LOG   starts Xvfb on a display of its own, exports DISPLAY and sets xvfb_pid;
#                         fails the test clearly, with the server's own words from LOG, when it
#                         does not start
#   visible_window TITLE  the id of a visible window captioned exactly TITLE, if any

start_private_x() {
  local log=$1 number="${1}.display"
  # Xvfb picks a free display itself and tells which: no other server, nor another run of these
  # tests, can take it in between.
  : >"$number"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" >"$log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if [ -s "$number" ]; then
      export DISPLAY=":$(tr -d '[:space:]' <"$number")"
      xdotool getmouselocation >/dev/null 2>&1 && return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: the X server (Xvfb) did not start:"
  cat "$log"
  exit 1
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
