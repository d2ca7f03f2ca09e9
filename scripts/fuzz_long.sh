#!/usr/bin/env bash
# Long fuzz runs in the background: the named targets one after another, at the lowest priority,
# each for a time budget, a number of executions or whichever comes first, on the corpus kept
# between runs (see fuzz_run.sh). Stops at the first target that finds a crash or a leak.
# Usage: scripts/fuzz_long.sh [--build DIR] [--seconds N] [--runs N] TARGET... [-- OPTION...]
#   OPTIONs go to libFuzzer as they are (-detect_leaks=0, -max_len=4096).
#   TARGET is a fuzz target's name with or without "fuzz_" (xml, fuzz_picture_loader), or "all".
#   The build defaults to build-sanitize.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz_run.sh

usage() {
  sed -n 's/^# Usage: //p; s/^#   //p' "$0" >&2
  exit 2
}

build="build-sanitize"
budget=()
names=()
while [ "$#" -gt 0 ]; do
  case $1 in
    --build) build=${2:?}; shift 2 ;;
    --seconds) budget+=(-max_total_time="${2:?}"); shift 2 ;;
    --runs) budget+=(-runs="${2:?}"); shift 2 ;;
    --) shift; break ;;
    -*) usage ;;
    *) names+=("$1"); shift ;;
  esac
done
if [ "${#budget[@]}" -eq 0 ] || [ "${#names[@]}" -eq 0 ]; then usage; fi

targets=()
for name in "${names[@]}"; do
  if [ "$name" = all ]; then
    for target in "$build"/bin/fuzz_*; do targets+=("$(basename "$target")"); done
  else
    targets+=("fuzz_${name#fuzz_}")
  fi
done
for target in "${targets[@]}"; do
  [ -x "$build/bin/$target" ] || { echo "fuzz: no target $build/bin/$target" >&2; exit 2; }
done

for target in "${targets[@]}"; do
  fuzz_run "$build" "$target" nice -n 19 -- "${budget[@]}" "$@"
done
