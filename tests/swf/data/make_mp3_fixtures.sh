#!/usr/bin/env bash
# Regenerates the MP3 fixtures of the SWF writer's tests from real encoders' output: a quarter of a
# second of a tone through lame and ffmpeg, with the tags music files carry (ID3v2 with a cover
# picture, ID3v1, APEv2) and with and without a Xing/Info frame. Prints each file's frame count as
# ffprobe reads it (ffprobe leaves out a Xing/Info frame, which the table of the tests counts).
# Usage: tests/swf/data/make_mp3_fixtures.sh   (needs sox, lame, ffmpeg)
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# -R and bitexact: the same bytes on every run.
sox -R -n -r 44100 -c 1 -b 16 "$work/mono.wav" synth 0.25 sine 440 vol 0.5
sox -R -n -r 44100 -c 2 -b 16 "$work/stereo.wav" synth 0.25 sine 440 sine 660 vol 0.5
ffmpeg -v error -y -f lavfi -i testsrc=size=32x32:rate=1 -frames:v 1 -fflags +bitexact "$work/cover.png"

# lame: -t leaves out the Xing/Info frame; 32 kbit/s mono makes lame resample to 22.05 kHz (MPEG-2).
lame --quiet -t -b 32 "$work/mono.wav" mp3_lame_mpeg2.mp3
lame --quiet -b 64 --resample 44.1 "$work/mono.wav" mp3_lame_info.mp3
lame --quiet -V 9 "$work/mono.wav" mp3_lame_vbr_xing.mp3
lame --quiet -t -b 32 --add-id3v2 --tt Tone --ta Lumiframe "$work/mono.wav" mp3_lame_id3v2_id3v1.mp3
lame --quiet -t -b 32 --id3v1-only --tt Tone "$work/mono.wav" mp3_lame_id3v1.mp3

# ffmpeg: joint stereo 44.1 kHz (MPEG-1) with a Xing frame, an ID3v2.3 tag holding a PNG cover
# and an ID3v1 tag; and 11025 Hz mono (MPEG-2.5) with neither tags nor Xing frame.
ffmpeg -v error -y -i "$work/stereo.wav" -i "$work/cover.png" -map 0 -map 1 -c:a libmp3lame \
  -b:a 64k -c:v copy -id3v2_version 3 -write_id3v1 1 -metadata title=Tone \
  -metadata:s:v comment="Cover (front)" -fflags +bitexact mp3_ffmpeg_cover.mp3
ffmpeg -v error -y -i "$work/mono.wav" -c:a libmp3lame -ar 11025 -b:a 16k -write_xing 0 \
  -id3v2_version 0 -fflags +bitexact mp3_ffmpeg_mpeg25.mp3

# An APEv2 tag (header, one item, footer) between lame's frames and its ID3v1 tag, where taggers
# put it. Numbers are little-endian.
le32() {
  printf "$(printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24)))"
}
ape_item_key=Title
ape_item_value=Tone
ape_items_size=$((8 + ${#ape_item_key} + 1 + ${#ape_item_value}))
ape_tag_size=$((ape_items_size + 32))  # items and footer
ape_part() { printf 'APETAGEX'; le32 2000; le32 "$ape_tag_size"; le32 1; le32 "$1"; le32 0; le32 0; }
lame --quiet -t -b 32 --id3v1-only --tt Tone "$work/mono.wav" "$work/ape.mp3"
audio_size=$(($(stat -c %s "$work/ape.mp3") - 128))
{
  head -c "$audio_size" "$work/ape.mp3"
  ape_part $((0xA0000000))  # has a header; this is the header
  le32 ${#ape_item_value}
  le32 0
  printf '%s\0%s' "$ape_item_key" "$ape_item_value"
  ape_part $((0x80000000))  # has a header; this is the footer
  tail -c 128 "$work/ape.mp3"
} >mp3_lame_ape_id3v1.mp3

for f in mp3_*.mp3; do
  packets=$(ffprobe -v error -count_packets -select_streams a:0 \
    -show_entries stream=nb_read_packets -of default=nw=1:nk=1 "$f")
  xing=$(grep -c -a -E 'Xing|Info' "$f" || true)
  echo "$f: $(stat -c %s "$f") bytes, ffprobe $packets frames, Xing/Info frame: $xing"
done
