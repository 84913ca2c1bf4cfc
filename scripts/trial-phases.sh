#!/usr/bin/env bash
# Where the instructions of the automatic test go, counted by callgrind (the
# same inputs give the same counts whatever else the machine is doing): for
# each setting that trial-rates.sh times, the instructions per trial of the
# whole `quorvan-lab test --trials K --json` run, the same without the
# process's start-up (a run of one trial, taken off), and the share of each
# phase.
# usage: scripts/trial-phases.sh [QUORVAN_LAB ...]   (default build/release/bin/quorvan-lab)
#   TRIALS  trials per run (default 400)
set -euo pipefail
trials=${TRIALS:-400}
[ $# -gt 0 ] || set -- build/release/bin/quorvan-lab
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

settings=("default" "--npoint 9" "--n0 100 --dn0 31 --c 1000" "--mask L1,L2,L3,L4,L5,R1,R2,R3,R4 --npoint 6")

# Instructions of one run; its profile in $work/out.
count() {
  local bin=$1 k=$2
  shift 2
  local dir
  dir=$(mktemp -d)
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$bin" test --trials "$k" --json --dir "$dir" "$@" \
    >/dev/null 2>"$work/err"
  rm -rf "$dir"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/err"
}

# The phases, by the inclusive cost of the functions that hold them. Debug
# information would split a function by the files inlined into it, so the
# binary is profiled without it.
phases() {
  callgrind_annotate --inclusive=yes --threshold=100 "$work/out" 2>/dev/null | awk -v trials="$trials" '
    function take(re, line,   v) { if ($0 ~ re) { v = $1; gsub(",", "", v); if (v + 0 > cost[line]) cost[line] = v + 0 } }
    # The mark loops are leaves, one function for each line width and build:
    # their costs add up.
    function add(re, line,   v) { if ($0 ~ re) { v = $1; gsub(",", "", v); cost[line] += v } }
    { take("PROGRAM TOTALS", "total")
      take("TimerScheduler::fireBurst\\(", "burst")
      take("quorvan::runUndrawnTicks\\(", "ticks")
      add("Kernel<[0-9]+>::mark\\(|mark(Cells|Rests)(Extended|Portable)<", "marks")
      take("reduceMarkStepsToPointValues", "values")
      take("quorvan::scanRecord<", "scan")
      take("quorvan::ambiguityText", "text")
      take("Laboratory::warn\\(", "warn")
      # The handlers by their names before and after the laboratory spoke
      # in verbs, so that older builds are counted alike.
      take("Laboratory::Button101Click\\(|TableConstruction::construct\\(", "construction")
      take("Laboratory::saveConstructedTable\\(|TableConstruction::saveTable\\(", "file")
      take("Laboratory::Timer11Timer\\(|TestLoop::nextTrial\\(", "setup") }
    END {
      texts = cost["text"] + cost["warn"]
      p["step"] = cost["ticks"] - cost["marks"]; p["marks"] = cost["marks"]
      p["point values"] = cost["values"]; p["scan"] = cost["scan"] - texts; p["ambiguity texts"] = texts
      p["construction"] = cost["construction"] - cost["file"]; p["table file"] = cost["file"]
      p["trial set-up"] = cost["setup"]
      inside = 0; for (k in p) inside += p[k]
      p["other in the trials"] = cost["burst"] - inside
      p["start-up and output"] = cost["total"] - cost["burst"]
      n = split("step,marks,point values,scan,ambiguity texts,construction,table file,trial set-up,other in the trials,start-up and output", order, ",")
      for (i = 1; i <= n; ++i)
        printf "    %-22s %5.1f%%  %9.0f/trial\n", order[i], 100 * p[order[i]] / cost["total"], p[order[i]] / trials
    }'
}

for bin in "$@"; do
  plain="$work/$(basename "$bin")"
  cp "$bin" "$plain"
  strip --strip-debug "$plain"
  echo "== $bin"
  for s in "${settings[@]}"; do
    args=()
    [ "$s" = default ] || read -ra args <<<"$s"
    one=$(count "$plain" 1 "${args[@]}")
    whole=$(count "$plain" "$trials" "${args[@]}")
    printf '  %s: %d instructions per trial (whole run / %d), %d without start-up\n' "$s" \
      $((whole / trials)) "$trials" $(((whole - one) / (trials - 1)))
    phases
  done
done
