#!/usr/bin/env bash
# What splitting and recording an experiment costs, each figure the median
# of REPS runs (default 5):
#  - a sweep's own overhead: 20 points of 1000 trials at the default setting
#    against one test of the same 20000 trials, and a point's start-up alone;
#  - two parts on two cores against the whole in one process: a sweep of 20
#    replicates, points of equal cost, so the figure is the split's own cost;
#    and the atlas's 20 cells, whose costs differ by cell, so a fixed split
#    also shows how unevenly they fall (--jobs shares cells as they come);
#  - test --table-out at N = 9 against the same 1000 trials without it.
# usage: scripts/experiment-rates.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/release}
reps=${REPS:-5}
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

echo '{"trials": 1000, "replicates": 20, "seed": 1}' >"$work/spec1000.json"
sweep=$(seconds "$lab" sweep "$work/spec1000.json" --out "$work/sweep")
single=$(seconds "$lab" test --trials 20000 --seed 1 --dir "$work/test")
printf 'sweep of 20 x 1000 trials %.3f s, one test of 20000 trials %.3f s: overhead %.1f%% (target <= 5%%)\n' \
  "$sweep" "$single" "$(awk -v a="$sweep" -v b="$single" 'BEGIN { print (a / b - 1) * 100 }')"

# The same overhead measured alone, free of the trials' noise: 200 points
# of no trial, each a laboratory made and started, against a 1000-trial
# point (a twentieth of the test above).
echo '{"trials": 0, "replicates": 200, "seed": 1}' >"$work/spec0.json"
empty=$(seconds "$lab" sweep "$work/spec0.json" --out "$work/empty")
printf 'a point without trials %.2f ms: %.1f%% of a 1000-trial point\n' \
  "$(awk -v a="$empty" 'BEGIN { print a / 200 * 1000 }')" \
  "$(awk -v a="$empty" -v b="$single" 'BEGIN { print (a / 200) / (b / 20) * 100 }')"

whole=$(seconds "$lab" sweep "$work/spec1000.json" --out "$work/whole")
sweepParts() {
  "$lab" sweep "$work/spec1000.json" --part 1/2 --out "$work/p1" &
  "$lab" sweep "$work/spec1000.json" --part 2/2 --out "$work/p2"
  wait
}
split=$(seconds sweepParts)
printf 'sweep of 20 x 1000 trials: whole %.3f s, two parts at once %.3f s: %.2fx (target >= 1.8x)\n' \
  "$whole" "$split" "$(awk -v a="$whole" -v b="$split" 'BEGIN { print a / b }')"

cells=1:1,3:1,5:1,7:1,9:1,11:1,13:1,15:1,17:1,19:1,3:3,5:3,7:3,9:3,11:3,13:3,15:3,17:3,19:3,21:3
whole=$(seconds "$lab" atlas --cells "$cells" --trials 1000 --out "$work/whole")
one=$(seconds "$lab" atlas --cells "$cells" --trials 1000 --part 1/2 --out "$work/p1")
two=$(seconds "$lab" atlas --cells "$cells" --trials 1000 --part 2/2 --out "$work/p2")
atlasParts() {
  "$lab" atlas --cells "$cells" --trials 1000 --part 1/2 --out "$work/p1" &
  "$lab" atlas --cells "$cells" --trials 1000 --part 2/2 --out "$work/p2"
  wait
}
split=$(seconds atlasParts)
printf 'atlas of 20 cells x 1000 trials: whole %.3f s, parts alone %.3f + %.3f s, two at once %.3f s: %.2fx\n' \
  "$whole" "$one" "$two" "$split" "$(awk -v a="$whole" -v b="$split" 'BEGIN { print a / b }')"

plain=$(seconds "$lab" test --trials 1000 --npoint 9 --seed 1 --dir "$work/n9")
out=$(seconds "$lab" test --trials 1000 --npoint 9 --seed 1 --dir "$work/n9" --table-out "$work/n9/all.csv")
printf 'test --npoint 9, 1000 trials: %.3f s, with --table-out %.3f s: +%.1f%% (target <= 10%%)\n' \
  "$plain" "$out" "$(awk -v a="$out" -v b="$plain" 'BEGIN { print (a / b - 1) * 100 }')"
