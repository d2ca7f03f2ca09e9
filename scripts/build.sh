#!/usr/bin/env bash
# Configures build/, the optimised build with debug information that the programs and the unit
# tests run from, and builds the targets named on the command line, or every target.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=()
for target in "$@"; do targets+=(--target "$target"); done

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" "${targets[@]}"
