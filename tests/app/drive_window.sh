#!/usr/bin/env bash
# Drives the real program under a virtual display as a new user would: opens the demo album,
# previews it in the embedded player, adds two photos through the file dialog, moves a slide,
# undoes the move, saves, publishes, and reads the saved project and the written movie back; then
# saves a copy with Save As and saves again (the original untouched), and opens a project whose
# photo is missing and saves it (the slide kept), closing without a question. Saves screenshots
# of the window with the demo album, with an empty album and of the video dialog into SHOTS.
# Usage: drive_window.sh BIN_DIR SHOTS_DIR   (run it under xvfb-run)
set -euo pipefail
bin=$1 shots=$2
repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=tests/app/window_driving.sh
source "$repo/tests/app/window_driving.sh"

# The empty album first, as a new user sees it.
start
shoot "$shots/empty_album.png" || fail "no window to take a picture of"
stop

bash "$repo/scripts/make_demo.sh" "$work/demo" >/dev/null
project=$work/demo/demo.lmf
slides_before=$(grep -c '<Slide>' "$project")
for name in extra1 extra2; do
  vips black "$work/$name.jpg" 320 240 --bands 3
done

start "$project"
wait_for '[ "$(xdotool search --name "Progress" 2>/dev/null | wc -l)" -eq 0 ]'
sleep 1
shoot "$shots/main_window.png" || fail "no window to take a picture of"

# Preview (Alt+P): the player shows the first slide, a sky, where the pane was black.
keys alt+p
wait_for '[ "$(xdotool search --name "Progress" 2>/dev/null | wc -l)" -eq 0 ]'
previewed() {
  shoot "$work/preview.png" &&
    [ "$(convert "$work/preview.png" -gravity northeast -crop 25%x15%+200+60 +repage \
      -format '%[fx:mean>0.15]' info:)" = 1 ]
}
wait_for previewed
sleep 1
shoot "$shots/preview.png" || fail "no window to take a picture of"

# File > Export Video... asks where, which type and which size; Escape leaves it.
keys alt+f v
wait_for '[ -n "$(window_named "^Export Video$")" ]'
timeout 30 import -window "$(window_named "^Export Video$")" "$shots/export_video.png" ||
  fail "no video dialog to take a picture of"
focus="^Export Video$"
keys Escape
focus=
wait_for '[ -z "$(window_named "^Export Video$")" ]'

# Edit > Add Photos..., then the names typed into the file dialog.
keys alt+e a
wait_for '[ -n "$(window_named "Select Images")" ]'
focus="Select Images"
type_text "\"$work/extra1.jpg\" \"$work/extra2.jpg\""
keys Return
focus=
wait_for '[ -z "$(window_named "Select Images")" ]'
sleep 2

# Move the first slide down, then take it back.
keys alt+e d
keys ctrl+z
keys ctrl+s
wait_for '[ "$(grep -c "<Slide>" "$project")" -eq $((slides_before + 2)) ]'
first=$(grep -o '<Image FileName="[^"]*"' "$project" | head -n 1)
[[ "$first" == *meadow.jpg* ]] || fail "the undone move left $first first"

# File > Publish..., the movie's name typed into the save dialog.
movie=$work/out/show.swf
mkdir -p "$work/out"
keys alt+f p
wait_for '[ -n "$(window_named "^Publish$")" ]'
focus="^Publish$"
type_text "$movie"
keys Return
focus=
wait_for '[ -s "$movie" ] && [ -z "$(xdotool search --name "Progress" 2>/dev/null)" ]'
sleep 1
stop

# The movie holds a picture for every slide of the saved album.
pictures=$(python3 - "$movie" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:3] == b"FWS", "not an uncompressed SWF"
bits = data[8] >> 3
pos = 8 + (5 + 4 * bits + 7) // 8 + 4
pictures = 0
while pos < len(data):
    header = struct.unpack("<H", data[pos:pos + 2])[0]
    pos += 2
    code, length = header >> 6, header & 63
    if length == 63:
        length = struct.unpack("<I", data[pos:pos + 4])[0]
        pos += 4
    pictures += code == 21  # DefineBitsJPEG2
    pos += length
    if code == 0:
        break
print(pictures)
PY
)
[ "$pictures" -eq $((slides_before + 2)) ] ||
  fail "the movie holds $pictures pictures for $((slides_before + 2)) slides"
[ -f "$work/out/show.html" ] || fail "no page was written beside the movie"

# The n-th photo a project names (1-based).
photo_at() { grep -o '<Image FileName="[^"]*"' "$1" | sed -n "$2p"; }
no_progress() { [ "$(xdotool search --name "Progress" 2>/dev/null | wc -l)" -eq 0 ]; }

# Save As makes the copy the project: the next Save writes the copy and never the original.
copy=$work/copy.lmf
start "$project"
wait_for no_progress
first=$(photo_at "$project" 1)
keys alt+e d
keys ctrl+shift+s
wait_for '[ -n "$(window_named "^Save As$")" ]'
focus="^Save As$"
type_text "$copy"
keys Return
focus=
wait_for '[ -s "$copy" ]'
[ -n "$(window_named "^copy.lmf - Lumiframe$")" ] || fail "the title does not name the copy"
original=$(md5sum <"$project")
keys alt+e d
keys ctrl+s
wait_for '[ "$(photo_at "$copy" 3)" = "$first" ]'
[ "$(md5sum <"$project")" = "$original" ] || fail "Save after Save As wrote over the original"
stop

# A project whose photo is gone opens with that slide kept; saving keeps it in the file.
missing=$work/missing.lmf
sed "s#$work/demo/photos/sea.jpg#$work/gone/sea.jpg#" "$project" >"$missing"
start "$missing"
wait_for no_progress
wait_for '[ -n "$(window_named "^Lumiframe$")" ]'
focus="^Lumiframe$"
keys Return
focus=
wait_for '[ -z "$(window_named "^Lumiframe$")" ]'
keys ctrl+s
sleep 1
[ "$(grep -c '<Slide>' "$missing")" -eq "$(grep -c '<Slide>' "$project")" ] ||
  fail "saving dropped the slide whose photo is missing"
grep -q "$work/gone/sea.jpg" "$missing" || fail "the missing photo's path was not kept"
# Nothing changed since the save: closing asks nothing.
keys ctrl+q
sleep 1
[ -z "$(window_named "^Lumiframe$")" ] || fail "closing an unchanged project asked a question"
wait_for '! kill -0 $pid 2>/dev/null'
kill_program

echo "drive_window: added, moved, undone, saved and published $pictures slides; saved a copy;"
echo "drive_window: kept a slide whose photo is missing"
