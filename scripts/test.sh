#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the real-player tests and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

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

echo "== unit tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
run_ctest build

echo "== unit tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMIFRAME_SANITIZE=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest build-asan

echo "== fuzz targets"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLUMIFRAME_FUZZ=ON -DLUMIFRAME_TESTS=OFF
cmake --build build-fuzz -j "$jobs"
if bash scripts/fuzz.sh build-fuzz "${LUMIFRAME_FUZZ_SECONDS:-15}"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi

echo "test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
