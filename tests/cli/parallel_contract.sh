#!/usr/bin/env bash
# The sweep recipes of the README hold with GNU parallel: the parts of an
# atlas and of a small sweep, run as parallel jobs and merged, equal the
# whole run byte for byte, and a part killed midway and resumed gives the
# same result.
#   tests/cli/parallel_contract.sh QUORVAN_LAB
set -euo pipefail
lab=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v parallel >/dev/null || { echo "GNU parallel is missing (scripts/install-deps.sh installs it)"; exit 1; }

cells=1:1,3:1,5:3,9:1,7:7,11:1,13:3
atlas=(atlas --cells "$cells" --trials 20 --seed 2)
"$lab" "${atlas[@]}" --out "$work/atlas" >/dev/null
parallel --halt now,fail=1 --joblog "$work/atlas.log" \
  "$lab" "${atlas[@]}" --part {}/3 --out "$work/atlas-part{}" ::: 1 2 3 >/dev/null
"$lab" atlas --merge "$work"/atlas-part*/atlas.json --out "$work/atlas-merged" >/dev/null
cmp "$work/atlas/atlas.json" "$work/atlas-merged/atlas.json"
cmp "$work/atlas/atlas.csv" "$work/atlas-merged/atlas.csv"

cat >"$work/spec.json" <<'SPEC'
{"masks": ["L1,L2,R1", "L1,L3,R1", "L2,R1,R2"], "npoint": [0, 6], "trials": 12, "replicates": 2, "seed": 5}
SPEC
"$lab" sweep "$work/spec.json" --out "$work/sweep" >/dev/null
parallel --halt now,fail=1 "$lab" sweep "$work/spec.json" --part {}/4 --out "$work/sweep-part{}" ::: 1 2 3 4 >/dev/null
"$lab" sweep --merge "$work"/sweep-part*/sweep.json --out "$work/sweep-merged" >/dev/null
cmp "$work/sweep/sweep.json" "$work/sweep-merged/sweep.json"
cmp "$work/sweep/sweep.csv" "$work/sweep-merged/sweep.csv"

# A part killed midway (SIGKILL: no chance to tidy up), then resumed.
killed=(atlas --trials 400 --seed 2 --part 1/4)
"$lab" "${killed[@]}" --out "$work/whole-part" >/dev/null
{ timeout -s KILL 0.5 "$lab" "${killed[@]}" --out "$work/killed"; } >/dev/null 2>&1 || true
[ -s "$work/killed/atlas.jsonl" ] || { echo "the killed part left no log"; exit 1; }
cells_before=$(wc -l <"$work/killed/atlas.jsonl")
cells_whole=$(wc -l <"$work/whole-part/atlas.jsonl")
[ "$cells_before" -lt "$cells_whole" ] || { echo "the part ended before the kill; give it more work"; exit 1; }
"$lab" "${killed[@]}" --resume --out "$work/killed" >/dev/null
cmp "$work/whole-part/atlas.json" "$work/killed/atlas.json"
echo "parts merged and a killed part resumed give the whole"
