# Drives the real program under a virtual display: start it, send it keys, wait for its windows,
# take pictures of them. Sourced by the scripts that drive the window; they set bin (the folder of
# the programs) and shots (where pictures of failures go) first.
work=$(mktemp -d)
pid=
# The program leads a process group of its own, with the web engine's helpers in it; killing the
# group leaves no helper behind to hold the test's output open.
kill_program() {
  if [ -n "$pid" ]; then kill -- "-$pid" 2>/dev/null || true; fi
  pid=
}
cleanup() {
  kill_program
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$(basename "$0"): $* (the screen is in $shots/failure.png)" >&2
  import -window root "$shots/failure.png" 2>/dev/null || true
  exit 1
}
# The program's settings, pictures and unsaved changes stay in the run's own folders.
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_STATE_HOME=$work/state
export QT_QPA_PLATFORMTHEME= LC_ALL=C.UTF-8
mkdir -p "$shots"

# The main window's title: the project's name (or "Untitled"), then the program's.
main_window=' - Lumiframe$'
# Waits up to SECONDS (30 unless given) for CONDITION (a command) to hold.
wait_for() {
  local i
  for i in $(seq 1 $((${2:-30} * 2))); do
    eval "$1" && return 0
    sleep 0.5
  done
  fail "timed out waiting for: $1"
}
# The program's visible top-level window whose name matches; the dialogs are windows too. A search
# can come back empty while the web engine makes and drops its own windows, so it is asked again.
window_named() {
  local id i
  for i in 1 2 3 4 5; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.2
  done
  echo "$id"
}
# Saves a picture of the main window; never asks import to wait for a click on some window.
shoot() {
  local id
  id=$(window_named "$main_window")
  [ -n "$id" ] && timeout 30 import -window "$id" "$1"
}
# Keys and typed text go to the window named by focus (the main window unless set), given the
# focus first: a dialog just shown may not have it yet on a busy machine.
focus_window() {
  timeout 10 xdotool windowfocus --sync "$(window_named "${focus:-$main_window}")" 2>/dev/null || true
}
keys() {
  focus_window
  xdotool key --delay 80 "$@"
  sleep 0.5
}
type_text() {
  focus_window
  xdotool type --delay 20 "$1"
}
start() {
  setsid "$bin/lumiframe" "$@" &
  pid=$!
  # A first start on a busy machine (the web engine, the tests beside it) can take long.
  wait_for '[ -n "$(window_named "$main_window")" ]' 90
  sleep 1
}
stop() {
  keys ctrl+q
  wait_for '! kill -0 $pid 2>/dev/null'
  kill_program
}

# A loaded machine can be slow to bring the virtual display up; the program cannot wait for it.
wait_for 'xdotool getdisplaygeometry >/dev/null 2>&1'
