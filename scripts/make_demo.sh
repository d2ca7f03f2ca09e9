#!/usr/bin/env bash
# Makes the demo album in OUTDIR: photos drawn from demo/pictures/*.svg with vips, narration with
# espeak-ng and lame, music with sox and lame, and OUTDIR/demo.lmf from demo/demo.lmf.in with every
# path pointing into OUTDIR. Idempotent: a file newer than its sources and this script is kept.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 OUTDIR" >&2
  exit 2
fi

repo=$(cd "$(dirname "$0")/.." && pwd)
demo=$repo/demo
pictures=$demo/pictures
self=$repo/scripts/make_demo.sh
mkdir -p "$1/photos" "$1/sounds"
out=$(cd "$1" && pwd)
photos=$out/photos
sounds=$out/sounds
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# True when TARGET is missing or empty, or older than one of the SOURCES or this script.
stale() {
  local target=$1 source
  shift
  [ -s "$target" ] || return 0
  for source in "$@" "$self"; do
    [ "$source" -nt "$target" ] && return 0
  done
  return 1
}

# Renders demo/pictures/NAME.svg, opaque, into FILE (any format vips writes, with its options).
# Each vips command is a process of its own and costs a moment on a busy machine, so the steps
# below write their final file directly wherever they can.
render() {
  vips flatten "$pictures/$1.svg" "$2"
}

# Moves a finished file into place, so an interrupted run never leaves half a file behind.
publish_file() {
  mv -f "$1" "$2"
}

# Photos, in the formats a user brings: mostly JPEG, one PNG, one GIF, and a phone's HEIC and a
# web page's WebP.
make_plain_photo() {
  local name=$1 format=$2 target=$photos/$1.$2 options=
  stale "$target" "$pictures/$name.svg" || return 0
  case $format in
    jpg) options='[Q=90,strip]' ;;
    heic | webp) options='[Q=90]' ;;
  esac
  render "$name" "$work/$name.$format$options"
  publish_file "$work/$name.$format" "$target"
}

# An EXIF segment holding only Orientation 6 ("rotate 90 degrees clockwise to show"): the APP1
# marker and its length (34), the Exif name, a big-endian TIFF header pointing at IFD0, and IFD0
# with one entry (tag 0x0112, SHORT, count 1, value 6) and no next IFD.
readonly kExifOrientation6='\xff\xe1\x00\x22''Exif\x00\x00''MM\x00\x2a\x00\x00\x00\x08'\
'\x00\x01''\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00''\x00\x00\x00\x00'

# The portrait photo as a camera held upright stores it: the pixels lie on their side and the
# EXIF orientation tells the reader to stand them up.
make_sideways_photo() {
  local target=$photos/lighthouse.jpg
  stale "$target" "$pictures/lighthouse.svg" || return 0
  render lighthouse "$work/upright.v"
  vips rot "$work/upright.v" "$work/side.jpg[Q=90,strip]" d270
  # Stripped, the file starts with SOI and no APP segment; the EXIF segment goes right after SOI.
  {
    head -c 2 "$work/side.jpg"
    printf "$kExifOrientation6"
    tail -c +3 "$work/side.jpg"
  } >"$work/lighthouse.jpg"
  publish_file "$work/lighthouse.jpg" "$target"
}

# The sea with a Perlin-noise ripple on the water below the horizon (y 260).
make_sea_photo() {
  local target=$photos/sea.jpg
  stale "$target" "$pictures/sea.svg" || return 0
  render sea "$work/sea.v"
  # Noise stretched four times across reads as ripples rather than grain; outside the water it
  # is 0.
  vips perlin "$work/noise.v" 160 220 --cell-size 8 --seed 7
  vips resize "$work/noise.v" "$work/wide-noise.v" 4 --vscale 1
  vips linear "$work/wide-noise.v" "$work/ripple.v" 18 0
  vips embed "$work/ripple.v" "$work/water-ripple.v" 0 260 640 480
  vips add "$work/sea.v" "$work/water-ripple.v" "$work/rippled.v"
  vips cast "$work/rippled.v" "$work/sea.jpg[Q=90,strip]" uchar
  publish_file "$work/sea.jpg" "$target"
}

# A verse set with `vips text` in warm white on the framed card.
make_verse_photo() {
  local target=$photos/verse.jpg verse=$demo/verse.txt
  stale "$target" "$pictures/paper.svg" "$verse" || return 0
  render paper "$work/paper.v"
  vips text "$work/verse-mask.v" "$(cat "$verse")" --font "DejaVu Serif 24" --dpi 96 \
    --width 520 --align centre
  vips gravity "$work/verse-mask.v" "$work/verse-frame.v" centre 640 480
  vips black "$work/black.v" 640 480 --bands 3
  vips linear "$work/black.v" "$work/ink.v" 1 "255 246 224" --uchar
  vips ifthenelse "$work/verse-frame.v" "$work/ink.v" "$work/paper.v" \
    "$work/verse.jpg[Q=90,strip]" --blend
  publish_file "$work/verse.jpg" "$target"
}

# Narration: espeak-ng speaks at 22050 Hz; lame keeps that rate (one the movie's sound format
# names) instead of choosing its own for the bit rate.
make_narration() {
  local name=$1 text=$2 target=$sounds/$1.mp3
  stale "$target" || return 0
  espeak-ng -v en-us -s 160 -w "$work/$name.wav" "$text"
  lame --quiet -m m -b 32 --resample 22.05 "$work/$name.wav" "$work/$name.mp3"
  publish_file "$work/$name.mp3" "$target"
}

# Twenty seconds of plucked chords, C, A minor, F and G twice, each strummed low to high.
make_music() {
  local target=$sounds/music.mp3 chords=() i=0 notes note
  stale "$target" || return 0
  for notes in "C3 E3 G3 C4 E4" "A2 E3 A3 C4 E4" "F2 C3 F3 A3 C4" "G2 D3 G3 B3 D4"; do
    local voices=()
    for note in $notes; do voices+=(pluck "$note"); done
    sox -n -r 22050 -c 1 "$work/chord$i.wav" synth 2.5 "${voices[@]}" \
      delay 0 .06 .12 .18 .24 remix - fade 0 2.5 .4 norm -6
    chords+=("$work/chord$i.wav")
    i=$((i + 1))
  done
  sox "${chords[@]}" "${chords[@]}" "$work/music.wav" reverb 40 norm -3
  lame --quiet -m m -b 48 --resample 22.05 "$work/music.wav" "$work/music.mp3"
  publish_file "$work/music.mp3" "$target"
}

# Characters that would end an attribute value or start markup, written as references.
xml_escape() {
  local text=$1
  # Quoted, so that & in the replacement stays itself instead of standing for the match.
  text=${text//&/'&amp;'}
  text=${text//</'&lt;'}
  text=${text//>/'&gt;'}
  text=${text//\"/'&quot;'}
  printf '%s' "$text"
}

# The project: the template with @DEMO_DIR@ replaced, CR LF line breaks and the leading line
# break the program's own writer puts there.
make_project() {
  local target=$out/demo.lmf template=$demo/demo.lmf.in dir
  stale "$target" "$template" || return 0
  dir=$(xml_escape "$out")
  # In a sed replacement, backslash, the delimiter and & are special.
  dir=$(printf '%s' "$dir" | sed -e 's/[\\|&]/\\&/g')
  {
    printf '\r\n'
    sed -e "s|@DEMO_DIR@|$dir|g" -e 's/$/\r/' "$template"
  } >"$work/demo.lmf"
  publish_file "$work/demo.lmf" "$target"
}

make_plain_photo meadow jpg
make_plain_photo dusk png
make_plain_photo shapes gif
make_sideways_photo
make_sea_photo
make_verse_photo
make_plain_photo dunes heic
make_plain_photo city webp

make_narration welcome \
  "Welcome to Lumiframe. Every picture and sound in this album was made on Debian."
make_narration captions "Captions come in any installed font, Chinese included."
make_narration goodbye "Thanks for watching. Use the buttons below to step through the slides."
make_music

make_project
echo "$out/demo.lmf"
