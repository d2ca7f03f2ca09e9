#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a fixed time each, on the corpus kept between runs
# (see fuzz_run.sh), so short runs build on each other.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz_run.sh
build=${1:?build folder}
seconds=${2:?seconds per target}

status=0
for target in "$build"/bin/fuzz_*; do
  [ -x "$target" ] || continue
  fuzz_run "$build" "$(basename "$target")" -- -max_total_time="$seconds" || status=1
done
exit $status
