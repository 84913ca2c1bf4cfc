#!/usr/bin/env bash
# What splitting and recording an experiment costs, each figure the median
# of REPS runs (default 3):
#  - a sweep's own overhead: 20 points of 200 trials at the default setting
#    against one test of the same 4000 trials;
#  - two parts on two cores against the whole in one process (an atlas part);
#  - test --table-out at N = 9 against the same 1000 trials without it.
# usage: scripts/experiment-rates.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/release}
reps=${REPS:-3}
lab="$build/bin/quorvan-lab"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Median wall seconds of `reps` runs of a command.
seconds() {
  local values=()
  for _ in $(seq "$reps"); do
    local t0 t1
    t0=$(date +%s.%N); "$@" >/dev/null 2>&1; t1=$(date +%s.%N)
    values+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')")
  done
  printf '%s\n' "${values[@]}" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

echo '{"trials": 200, "replicates": 20, "seed": 1}' >"$work/spec.json"
sweep=$(seconds "$lab" sweep "$work/spec.json" --out "$work/sweep")
single=$(seconds "$lab" test --trials 4000 --seed 1 --dir "$work/test")
printf 'sweep of 20 x 200 trials %.3f s, one test of 4000 trials %.3f s: overhead %.1f%% (target <= 5%%)\n' \
  "$sweep" "$single" "$(awk -v a="$sweep" -v b="$single" 'BEGIN { print (a / b - 1) * 100 }')"

cells=1:1,3:1,5:1,7:1,9:1,11:1,13:1,15:1,17:1,19:1,3:3,5:3,7:3,9:3,11:3,13:3,15:3,17:3,19:3,21:3
whole=$(seconds "$lab" atlas --cells "$cells" --trials 200 --out "$work/whole")
parts() {
  "$lab" atlas --cells "$cells" --trials 200 --part 1/2 --out "$work/p1" &
  "$lab" atlas --cells "$cells" --trials 200 --part 2/2 --out "$work/p2"
  wait
}
split=$(seconds parts)
printf 'atlas of 20 cells: whole %.3f s, two parts at once %.3f s: %.2fx (target >= 1.8x)\n' \
  "$whole" "$split" "$(awk -v a="$whole" -v b="$split" 'BEGIN { print a / b }')"

plain=$(seconds "$lab" test --trials 1000 --npoint 9 --seed 1 --dir "$work/n9")
out=$(seconds "$lab" test --trials 1000 --npoint 9 --seed 1 --dir "$work/n9" --table-out "$work/n9/all.csv")
printf 'test --npoint 9, 1000 trials: %.3f s, with --table-out %.3f s: +%.1f%% (target <= 10%%)\n' \
  "$plain" "$out" "$(awk -v a="$out" -v b="$plain" 'BEGIN { print (a / b - 1) * 100 }')"
