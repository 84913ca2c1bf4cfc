#!/usr/bin/env bash
# Runs every fuzz target in turn for SECONDS each (default 60) from its
# seed corpus in fuzz/corpus/NAME. What a run learns stays in
# BUILD/corpus/NAME, so the next run starts from there; a finding (a crash,
# a sanitizer report or a broken promise) is saved as BUILD/findings/NAME-*
# and makes the script fail once every target has run.
#   fuzz/run.sh BUILD [SECONDS] [TARGET...]
set -uo pipefail
build=${1:?usage: fuzz/run.sh BUILD [SECONDS] [TARGET...]}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(table_file line_file freeze_mask example_table picture script laboratory_mix atlas_merge)

# The longest input each target is given: a whole file with its option
# bytes and a little more, or a script / a run of actions of a few kB.
max_len() {
  case $1 in
    table_file) echo 8200 ;;
    example_table) echo 2400 ;;
    freeze_mask) echo 17500 ;;
    picture) echo 4096 ;;
    *) echo 4096 ;;
  esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/findings"
failed=()
for t in "${targets[@]}"; do
  bin="$build/bin/fuzz_$t"
  [ -x "$bin" ] || { echo "fuzz: $bin is missing (cmake --build --preset fuzz)" >&2; failed+=("$t"); continue; }
  mkdir -p "$build/corpus/$t"
  echo "== fuzz_$t for ${seconds}s"
  # The target's scratch files go to a directory of this run's own, removed
  # afterwards even when the target died on a finding.
  base=${TMPDIR:-/tmp}
  [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && base=/dev/shm
  scratch=$(mktemp -d "$base/quorvan-fuzz-run.XXXXXX")
  TMPDIR="$scratch" "$bin" -max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=25 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t-" \
    "$build/corpus/$t" "$here/corpus/$t" > "$build/findings/$t.log" 2>&1
  status=$?
  rm -rf "$scratch"
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|==[0-9]+==ERROR|broken promise|SUMMARY|INFO: Seed|Done)' \
    "$build/findings/$t.log"
  if [ "$status" -ne 0 ] || grep -qE 'ERROR: |broken promise|runtime error' "$build/findings/$t.log"; then
    echo "fuzz: fuzz_$t found something; see $build/findings/$t.log" >&2
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, ${seconds}s each, no findings"
