#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the real-player tests and a short run of every fuzz target. Prints
# the time each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."

stage_times=()
stage_name=""
stage_start=0
# Ends the stage under way, if any, and starts the one named.
stage() {
  local now
  now=$(date +%s)
  if [ -n "$stage_name" ]; then
    stage_times+=("$(printf '%5ds  %s' $((now - stage_start)) "$stage_name")")
  fi
  stage_name=$1
  stage_start=$now
  [ -z "$stage_name" ] || echo "== $stage_name"
}

stage "setup"
bash scripts/setup.sh

# Settles where the fuzz corpus is kept, in the user's cache folder, before that folder is changed
# below: the short fuzz runs go on from what earlier runs found.
source scripts/fuzz_run.sh

# The programs under test keep their prepared pictures in a folder of this run's own, so pictures
# kept by another build of the program never stand in for this one's.
XDG_CACHE_HOME=$(mktemp -d)
export XDG_CACHE_HOME
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT

jobs=$(nproc)
passed=0
failed=0

# Runs CTest in a build folder and adds its counts to the totals.
run_ctest() {
  local dir=$1 log
  log=$(mktemp)
  if ctest --test-dir "$dir" --output-on-failure -j "$jobs" | tee "$log"; then :; fi
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  rm -f "$log"
  if [ -z "$line" ]; then
    echo "test: no CTest summary from $dir" >&2
    failed=$((failed + 1))
    return
  fi
  local fails total
  fails=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
  passed=$((passed + total - fails))
  failed=$((failed + fails))
}

# Runs the real-player tests with Node's test runner and adds its TAP counts to the totals;
# cancelled tests (timeouts) count as failures. The scene program comes from the unit-test build.
run_player_tests() {
  local log status=0
  log=$(mktemp)
  LUMIFRAME_BIN_DIR="$PWD/build/bin" node --test --test-reporter=tap --test-timeout=120000 \
    tests/e2e/ | tee "$log" || status=$?
  local pass fail cancelled
  pass=$(sed -nE 's/^# pass ([0-9]+)$/\1/p' "$log" | tail -n 1)
  fail=$(sed -nE 's/^# fail ([0-9]+)$/\1/p' "$log" | tail -n 1)
  cancelled=$(sed -nE 's/^# cancelled ([0-9]+)$/\1/p' "$log" | tail -n 1)
  rm -f "$log"
  if [ -z "$pass" ] || [ -z "$fail" ]; then
    echo "test: no summary from the real-player tests" >&2
    failed=$((failed + 1))
    return
  fi
  fail=$((fail + ${cancelled:-0}))
  if [ "$status" -ne 0 ] && [ "$fail" -eq 0 ]; then fail=1; fi
  passed=$((passed + pass))
  failed=$((failed + fail))
}

stage "build"
bash scripts/build.sh

stage "unit tests"
run_ctest build

stage "real-player tests (Ruffle in headless Chromium)"
run_player_tests

# One build serves the sanitizers and the fuzz targets: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer on every object, optimised lightly (as the sanitizers advise, and so
# the tests run fast) with line tables for the reports' stack traces.
stage "build with the sanitizers and the fuzz targets"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DLUMIFRAME_SANITIZE=ON -DLUMIFRAME_FUZZ=ON
cmake --build build-sanitize -j "$jobs"

stage "unit tests with AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest build-sanitize

stage "fuzz targets"
if bash scripts/fuzz.sh build-sanitize "${LUMIFRAME_FUZZ_SECONDS:-15}"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi
stage ""

printf '%s\n' "${stage_times[@]}"
echo "test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
