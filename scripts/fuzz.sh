#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a fixed time each, starting from its seed corpus.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${2:?seconds per target}

status=0
for target in "$build"/bin/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=$(mktemp -d)
  # Seeds are copied so the run never writes into the source tree.
  if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$corpus/"; fi
  artifacts="$build/fuzz-artifacts/$name/"
  mkdir -p "$artifacts"
  echo "fuzz: $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -artifact_prefix="$artifacts" -print_final_stats=1 \
      "$corpus" 2>"$build/$name.log"; then
    tail -n 40 "$build/$name.log"
    echo "fuzz: $name FAILED" >&2
    status=1
  else
    grep -E 'stat::number_of_executed_units' "$build/$name.log" || true
  fi
  rm -rf "$corpus"
done
exit $status
