#!/usr/bin/env bash
# Kills the real program with SIGKILL a few seconds after an edit, starts it again, and gets the
# edit back: for a saved album (Save then writes its file) and for an untitled one (Save asks
# where). Then declines an offer, which is not made again.
# Usage: recover_after_kill.sh BIN_DIR SHOTS_DIR   (run it under xvfb-run)
set -euo pipefail
bin=$1 shots=$2
repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=tests/app/window_driving.sh
source "$repo/tests/app/window_driving.sh"

recovery=$XDG_STATE_HOME/lumiframe/recovery
kept() { compgen -G "$recovery/unsaved-*.lmf" >/dev/null; }
no_progress() { [ "$(xdotool search --name "Progress" 2>/dev/null | wc -l)" -eq 0 ]; }
photo_at() { grep -o '<Image FileName="[^"]*"' "$1" | sed -n "$2p"; }
killed() {
  kill -KILL -- "-$pid"
  wait_for '! kill -0 $pid 2>/dev/null'
  pid=
}
# Starts the program, which offers the changes; answer is Return (Yes) or Escape (No).
start_and_answer() {
  start
  wait_for '[ -n "$(window_named "^Lumiframe$")" ]'
  focus="^Lumiframe$"
  keys "$1"
  focus=
  wait_for '[ -z "$(window_named "^Lumiframe$")" ]'
  wait_for no_progress
}

for name in one two three; do vips black "$work/$name.jpg" 320 240 --bands 3; done
project=$work/album.lmf
"$bin/lumiframe-cli" new --quiet "$work/one.jpg" "$work/two.jpg" "$work/three.jpg" -o "$project"
first=$(photo_at "$project" 1)
saved=$(md5sum <"$project")

# Opens the project and moves its first slide down, once the title says the project is open:
# keys sent while it still loads would be lost.
open_and_edit() {
  start "$project"
  wait_for '[ -n "$(window_named "^album\.lmf - Lumiframe$")" ]' 60
  wait_for no_progress
  keys alt+e d
  wait_for kept
}

# A saved album: the first slide moved down, then the program killed.
open_and_edit
killed
[ "$(md5sum <"$project")" = "$saved" ] || fail "the project changed without a Save"
start_and_answer Return
[ -n "$(window_named "^album\.lmf\* - Lumiframe$")" ] || fail "the restored album is not album.lmf"
keys ctrl+s
wait_for '[ "$(photo_at "$project" 2)" = "$first" ]'
kept && fail "the changes are still kept after Save"
stop

# An untitled album: photos added, the program killed, the album back, Save asks where.
start
keys alt+e a
wait_for '[ -n "$(window_named "Select Images")" ]'
focus="Select Images"
type_text "\"$work/one.jpg\" \"$work/two.jpg\""
keys Return
focus=
wait_for kept
killed
start_and_answer Return
[ -n "$(window_named "^Untitled\* - Lumiframe$")" ] || fail "the restored album is not untitled"
keys ctrl+s
wait_for '[ -n "$(window_named "^Save As$")" ]'
focus="^Save As$"
type_text "$work/untitled.lmf"
keys Return
focus=
wait_for '[ -s "$work/untitled.lmf" ]'
[ "$(grep -c '<Slide>' "$work/untitled.lmf")" -eq 2 ] || fail "the untitled album lost slides"
stop

# Declined changes are dropped: the next start asks nothing.
open_and_edit
killed
start_and_answer Escape
kept && fail "declined changes are still kept"
stop
start
sleep 2
[ -z "$(window_named "^Lumiframe$")" ] || fail "declined changes were offered again"
stop

echo "recover_after_kill: a saved and an untitled album came back after SIGKILL; a declined one did not"
