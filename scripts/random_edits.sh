#!/usr/bin/env bash
# The long run of the random edit sequences: undo to the start, redo to the end and the modified
# flag checked over many more seeds than the test command tries, in the ordinary build and, when
# it is there, the build with the sanitizers.
# Usage: scripts/random_edits.sh [SEQUENCES] [FIRST_SEED]   (100000 from seed 0 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
export LUMIFRAME_RANDOM_EDITS_SEQUENCES=${1:-100000}
export LUMIFRAME_RANDOM_EDITS_FIRST_SEED=${2:-0}
for build in build build-sanitize; do
  program=$build/bin/lumiframe_editing_tests
  if [ ! -x "$program" ]; then
    echo "random edits: $program is not built, skipped"
    continue
  fi
  started=$(date +%s)
  "$program" --gtest_filter='RandomEdits.*' --gtest_brief=1
  echo "random edits: $LUMIFRAME_RANDOM_EDITS_SEQUENCES sequences from seed" \
    "$LUMIFRAME_RANDOM_EDITS_FIRST_SEED in $build: passed in $(($(date +%s) - started)) s"
done
