# shellcheck shell=bash
# Runs one fuzz target on its kept corpus and adds the run's executions to the target's tally.
# Sourced by fuzz.sh and fuzz_long.sh from the top of the clone.
#
# The corpus lives outside the source tree, so every run, short or long, starts from what the
# earlier ones found: $LUMIFRAME_FUZZ_CORPUS/NAME, by default under the user's cache folder. The
# checked-in seeds of fuzz/corpus/NAME are read on every run but never written.

export LUMIFRAME_FUZZ_CORPUS=${LUMIFRAME_FUZZ_CORPUS:-${XDG_CACHE_HOME:-$HOME/.cache}/lumiframe-fuzz}
fuzz_root=$LUMIFRAME_FUZZ_CORPUS

# The number after "NAME:" in a libFuzzer final-statistics line of a log, or 0.
fuzz_stat() {
  local value
  value=$(grep -aoE "^stat::$1: *[0-9]+" "$2" | tail -n 1 | grep -oE '[0-9]+$' || true)
  echo "${value:-0}"
}

# Usage: fuzz_run BUILD NAME [PREFIX_COMMAND...] -- [LIBFUZZER_OPTION...]
# Runs BUILD/bin/NAME (through the prefix command, such as `nice -n 19`, when given) on the kept
# corpus, prints the run's figures and fails when the target found a crash or a leak, whose input
# is kept under BUILD/fuzz-artifacts/NAME/. Its log ends up in BUILD/NAME.log.
fuzz_run() {
  local build name=$2
  # Absolute paths: a target may change its working folder.
  build=$(realpath "$1")
  shift 2
  local prefix=()
  while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    prefix+=("$1")
    shift
  done
  [ "$#" -eq 0 ] || shift
  local corpus="$fuzz_root/$name" tally="$fuzz_root/$name.executions"
  local artifacts="$build/fuzz-artifacts/$name/" seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("$PWD/fuzz/corpus/$name")
  mkdir -p "$corpus" "$artifacts"
  local log # a log of its own, since runs of one target may overlap
  log=$(mktemp "$build/$name.XXXXXX.log")

  local status=0 start
  start=$(date +%s%N)
  "${prefix[@]}" "$build/bin/$name" "$@" -artifact_prefix="$artifacts" -print_final_stats=1 \
    "$corpus" "${seeds[@]}" 2>"$log" || status=$?

  # A failed run's executions count too: they were made.
  local runs total elapsed
  elapsed=$(($(date +%s%N) - start))
  runs=$(fuzz_stat number_of_executed_units "$log")
  {
    flock 9
    total=$(($(cat "$tally" 2>/dev/null || echo 0) + runs))
    echo "$total" >"$tally.new" && mv "$tally.new" "$tally"
  } 9>"$tally.lock"
  mv "$log" "$build/$name.log"
  printf 'fuzz: %s: %d executions this run (%d/s), %d in all; corpus %d inputs, %s\n' "$name" \
    "$runs" $((runs * 1000000000 / (elapsed + 1))) "$total" "$(find "$corpus" -type f | wc -l)" \
    "$(du -sh --apparent-size "$corpus" | cut -f 1)"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$build/$name.log"
    echo "fuzz: $name FAILED (exit $status; input kept in $artifacts, log $build/$name.log)" >&2
  fi
  return "$status"
}
