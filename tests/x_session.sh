# What the tests that run the real game in an X server share; sourced, not run.
#
#   start_private_x FIRST LAST LOG  starts Xvfb on the first free display from :FIRST to :LAST,
#                                   exports DISPLAY and sets xvfb_pid; fails the test clearly,
#                                   with the server's own words from LOG, when it does not start
#   visible_window TITLE            the id of a visible window captioned exactly TITLE, if any

start_private_x() {
  local first=$1 last=$2 log=$3 display="" n
  for n in $(seq "$first" "$last"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "FAIL: no free X display from :$first to :$last"; exit 1; }
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  for _ in $(seq 100); do
    xdotool getmouselocation >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: the X server (Xvfb on $display) did not start:"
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
