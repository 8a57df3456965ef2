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
#                         Each server takes the first free display unless MOZA_XVFB_DISPLAY or
#                         MOZA_XEPHYR_DISPLAY (":80") names one, for runs that share a machine
#   visible_window TITLE  the id of a visible window captioned exactly TITLE, if any
#   wait_shown TITLE [GONE] [SECONDS]
#                         waits (ten seconds unless told) until a window captioned exactly TITLE is
#                         on screen and none captioned GONE is, and prints the first one's id: a
#                         click waits for the window it clicks and for the one that was leaving
#   wait_gone TITLE [SECONDS]
#                         waits until no window captioned exactly TITLE is on screen
#   start_wm NAME LOGS [ARGS...], stop_wm
#                         a window manager (openbox or fvwm) on the display, ready to manage
#   frame_place ID, settled_place ID
#                         the top-left "x,y" of the frame round window ID, now or once still
#   frame_size ID         the size "width height" of the frame round window ID
#   click_at ID X Y       a click at client pixel (X, Y) of window ID, which the caller waited for
#   drag_to ID X Y        drags window ID by its title bar until its frame's top-left is at (X, Y)
#   place_program DIR     the game $game in folder DIR, as DIR/Mozarimu
#   start_game, stop_game the game $game, the data files of folder $shipped beside it, run from a
#                         fresh folder under $work, with $preload preloaded when set; game_pid
#   end_session           ends whatever of the above still runs and removes $work: the trap at
#                         the test's exit

# Waits until the X server $1 (pid $2), on the display that file $3 names, takes connections, and
# exports its DISPLAY; fails the test with its log $4 otherwise.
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

x_session_here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")

# Starts X server $2... on display $1 (":80") when told one, or else on the first free one, which
# the server writes to the file $3 itself: no other server, nor another run of these tests, can
# take it in between. Its output goes to the log $4; its pid to server_pid.
start_x_server() {
  local display=$1 number=$2 log=$3
  shift 3
  if [ -n "$display" ]; then
    if [ -e "/tmp/.X${display#:}-lock" ]; then
      echo "FAIL: display $display is taken (/tmp/.X${display#:}-lock)"
      exit 1
    fi
    echo "${display#:}" >"$number"
    "$@" "$display" >"$log" 2>&1 &
  else
    : >"$number"
    "$@" -displayfd 3 3>"$number" >"$log" 2>&1 &
  fi
  server_pid=$!
}

start_private_x() {
  local log=$1 size=${2:-1280x1024} number="${1}.display"
  # -noreset: a server resets when its last client leaves, as between two runs of the game, and a
  # game that connects meanwhile finds no server.
  start_x_server "${MOZA_XVFB_DISPLAY:-}" "$number" "$log" \
    Xvfb -screen 0 "${size}x24" -nolisten tcp -noreset
  xvfb_pid=$server_pid
  wait_for_server Xvfb "$xvfb_pid" "$number" "$log"
}

start_resizable_x() {
  local log=$1 size=$2 number="${1}.display"
  start_x_server "${MOZA_XEPHYR_DISPLAY:-}" "$number" "$log" \
    Xephyr -screen "$size" -resizeable -nolisten tcp -noreset
  xephyr_pid=$server_pid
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

# Starts window manager $1 (openbox or fvwm), its log in folder $2 and any further arguments its
# own, sets wm_pid and waits until it manages windows.
start_wm() {
  local name=$1 logs=$2
  shift 2
  # What the one before left on the root window must not pass for this one being ready.
  xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
  case $name in
    openbox) openbox --sm-disable "$@" >"$logs/$name.log" 2>&1 & ;;
    fvwm) fvwm -f "$x_session_here/placement/fvwm.config" "$@" >"$logs/$name.log" 2>&1 & ;;
  esac
  wm_pid=$!
  local ready=""
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && { ready=yes; break; }
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$ready" ] || { echo "FAIL: $name did not start:"; cat "$logs/$name.log"; exit 1; }
  sleep 1  # a window mapped while the window manager still starts up may never be managed
}

# Ends the window manager started last.
stop_wm() {
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
  wm_pid=""
}

# The top-left of the frame round window $1, "x,y", from its client area and the frame's extents.
frame_place() {
  local info extents x y left top
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p')
  left=0
  top=0
  if [ -n "$extents" ]; then
    left=$(cut -d, -f1 <<<"$extents" | tr -d ' ')
    top=$(cut -d, -f3 <<<"$extents" | tr -d ' ')
  fi
  echo "$((x - left)),$((y - top))"
}

frame_size() {
  local info extents left=0 right=0 top=0 bottom=0 width height
  info=$(xwininfo -id "$1")
  width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  height=$(awk '/^ *Height:/ {print $2}' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$extents" ] && IFS=, read -r left right top bottom <<<"$extents"
  echo "$((width + left + right)) $((height + top + bottom))"
}

# The frame place of window $1 once it has kept still for half a second (up to five seconds).
settled_place() {
  local before after
  before=$(frame_place "$1")
  for _ in $(seq 10); do
    sleep 0.5
    after=$(frame_place "$1")
    [ "$after" == "$before" ] && { echo "$after"; return 0; }
    before=$after
  done
  echo "$after"
}

# Clicks at client pixel ($2, $3) of window $1, which the caller has waited for.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1 >/dev/null 2>&1
}

# Drags window $1 by its title bar until its frame's top-left stands at ($2, $3).
drag_to() {
  local from x y top
  from=$(frame_place "$1")
  x=${from%,*}
  y=${from#*,}
  top=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | cut -d, -f3 | tr -d ' ')
  xdotool mousemove $((x + 100)) $((y + top / 2)) && sleep 0.1
  xdotool mousedown 1 && sleep 0.1
  xdotool mousemove $((x + 105)) $((y + top / 2 + 5)) && sleep 0.05
  xdotool mousemove $(($2 + 100)) $(($3 + top / 2)) && sleep 0.1
  xdotool mouseup 1 && sleep 0.3
}

# A hard link to one copy of the game in $work, made the first time: the game finds its data files
# beside the path it was started by (/proc/self/exe), which a hard link keeps and a symbolic link
# would lead back to the build; and no start copies the whole program.
place_program() {
  [ -e "$work/Mozarimu" ] || cp "$game" "$work/Mozarimu"
  ln "$work/Mozarimu" "$1/Mozarimu"
}

start_game() {
  local dir
  dir=$(mktemp -d "$work/game-XXXXXX")
  place_program "$dir"
  cp "$shipped"/Moza_*.dat "$dir/"
  env ${preload:+LD_PRELOAD="$preload"} "$dir/Mozarimu" >/dev/null 2>&1 &
  game_pid=$!
}

stop_game() {
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

end_session() {
  [ -n "${game_pid:-}" ] && kill -KILL "$game_pid" 2>/dev/null || true
  # A window manager the test holds stopped must go on to end.
  [ -n "${wm_pid:-}" ] && { kill -CONT "$wm_pid"; kill "$wm_pid"; } 2>/dev/null || true
  [ -n "${xephyr_pid:-}" ] && kill "$xephyr_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
