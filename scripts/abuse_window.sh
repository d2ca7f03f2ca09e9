#!/usr/bin/env bash
# Lets a random user loose on the main window for SECONDS (clicks, drags, wheel turns, keys and
# typing, every question answered at random), on the demo album when scripts/make_demo.sh can make
# it and on a small album of test photos otherwise, at a low priority. Prints the seed, every
# 1000th action, then the figures: actions done and a second, the longest event-loop gap, and the
# resident memory at the start, at its peak and at the end. Fails when the window crashes, its
# event loop stays silent for 2 s or its memory grows past the bound; the whole action log is then
# kept and its end printed. The same SEED replays the same choices (timing may still differ).
# Needs the test program: cmake --build build --target lumiframe_window_abuse_gui_test
# Usage: scripts/abuse_window.sh SECONDS [SEED]   (BUILD_DIR chooses another build than build/)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: $0 SECONDS [SEED]}
seed=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
program=${BUILD_DIR:-$repo/build}/bin/lumiframe_window_abuse_gui_test
[ -x "$program" ] || {
  echo "$program is missing: build the target lumiframe_window_abuse_gui_test first" >&2
  exit 2
}

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
log=$work/actions.log
album=
if bash "$repo/scripts/make_demo.sh" "$work/demo" >"$work/demo.log" 2>&1; then
  album=$work/demo/demo.lmf
else
  echo "no demo album (see $work/demo.log): the test photos stand in" >&2
fi

echo "seed $seed, $seconds s, log $log"
status=0
# The test library ends a test function after 5 minutes unless told otherwise.
env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
  XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime" \
  LUMIFRAME_ABUSE_SECONDS="$seconds" LUMIFRAME_ABUSE_SEED="$seed" LUMIFRAME_ABUSE_PRINT_EVERY=1000 \
  LUMIFRAME_ABUSE_ALBUM="$album" LUMIFRAME_ABUSE_LOG="$log" \
  QTEST_FUNCTION_TIMEOUT=$(((seconds + 300) * 1000)) \
  nice -n 10 "$program" -silent || status=$?

if [ "$status" -ne 0 ]; then
  echo "FAILED (status $status) with seed $seed; the last actions (all of them in $log):" >&2
  tail -n 30 "$log" >&2
  exit "$status"
fi
rm -rf "$work"
