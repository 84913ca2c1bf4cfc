#!/usr/bin/env bash
# The automatic test's speed at the settings it is held to, beside the code
# before the tighter kernels (the scan over wrapped byte rows, the point
# values in vectors, the mark loops apart, ambiguity texts only when kept),
# built from git in the same run: trials per second (median of REPS runs),
# their ratio, and the targets (at least that many trials a second, at
# least that ratio).
# usage: scripts/trial-rates.sh [BUILD_DIR]
#   QUORVAN_BASELINE  the commit to compare with (default: the last one
#                     before that work)
#   REPS              runs per figure (default 5)
set -euo pipefail
build=${1:-build/release}
reps=${REPS:-5}
baseline=${QUORVAN_BASELINE:-4335b32}
root=$(cd "$(dirname "$0")/.." && pwd)
lab="$build/bin/quorvan-lab"

# The previous code, headless, in build/baseline-COMMIT (kept between runs,
# one for each commit compared with).
old=""
if git -C "$root" rev-parse --verify -q "$baseline^{commit}" >/dev/null; then
  src="$root/build/baseline-src-$baseline"
  out="$root/build/baseline-$baseline"
  if [ ! -d "$src" ]; then
    git -C "$root" worktree add -q --detach "$src" "$baseline"
  fi
  if [ ! -x "$out/bin/quorvan-lab" ]; then
    echo "building the previous code ($baseline) in $out ..." >&2
    cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release -DQUORVAN_WITH_QT=OFF >/dev/null
    cmake --build "$out" --target quorvan-lab >/dev/null
  fi
  old="$out/bin/quorvan-lab"
else
  echo "commit $baseline is not in this clone: previous figures are left out" >&2
fi

# Trials/s of one run of one binary at one setting.
once() {
  local bin=$1 trials=$2
  shift 2
  local dir
  dir=$(mktemp -d)
  "$bin" test --trials "$trials" --dir "$dir" --json "$@" | sed -n 's/.*"trialsPerSecond":\([0-9.]*\).*/\1/p'
  rm -rf "$dir"
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

printf '%-44s %12s %12s %8s %16s\n' "quorvan-lab test" "previous/s" "now/s" "ratio" "target"
# The two binaries take turns, so that a change in the machine's load
# during the row (it is often shared) weighs on both alike.
row() {
  local what=$1 trials=$2 target=$3
  shift 3
  local now prev="-" ratio="-" nows=() prevs=()
  for _ in $(seq "$reps"); do
    nows+=("$(once "$lab" "$trials" "$@")")
    [ -z "$old" ] || prevs+=("$(once "$old" "$trials" "$@")")
  done
  now=$(median "${nows[@]}")
  if [ -n "$old" ]; then
    prev=$(median "${prevs[@]}")
    ratio=$(awk -v a="$now" -v b="$prev" 'BEGIN {printf "%.2fx", a / b}')
    prev=$(printf '%.0f' "$prev")
  fi
  printf '%-44s %12s %12.0f %8s %16s\n' "$what" "$prev" "$now" "$ratio" "$target"
}
row "default settings" 8000 "30000/s, 2.2x"
row "--npoint 9" 2000 "2x" --npoint 9
row "--n0 100 --dn0 31 --c 1000" 1000 "2x" --n0 100 --dn0 31 --c 1000
row "--mask L1,L2,L3,L4,L5,R1,R2,R3,R4 --npoint 6" 4000 "2.5x" --mask L1,L2,L3,L4,L5,R1,R2,R3,R4 --npoint 6

# The batch and the atlas: wall seconds of a whole command, now and before.
seconds() {
  local t0 t1
  t0=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }'
}
printf '\n%-44s %12s %12s %8s %16s\n' "whole commands, seconds" "previous" "now" "speed-up" "target"
batch() { seconds "$1" batch --runs 1000 --clock 1; }
printf '%-44s' "batch, 1000 runs at clock 1"
bn=(); bp=()
for _ in $(seq "$reps"); do
  bn+=("$(batch "$lab")")
  [ -z "$old" ] || bp+=("$(batch "$old")")
done
if [ -n "$old" ]; then
  printf ' %12.2f %12.2f %8s %16s\n' "$(median "${bp[@]}")" "$(median "${bn[@]}")" \
    "$(awk -v a="$(median "${bp[@]}")" -v b="$(median "${bn[@]}")" 'BEGIN {printf "%.2fx", a / b}')" "5x"
else
  printf ' %12s %12.2f %8s %16s\n' "-" "$(median "${bn[@]}")" "-" "5x"
fi
atlas_dir=$(mktemp -d)
atlas() { seconds "$1" atlas --trials 200 --clock 1 --jobs 2 --out "$atlas_dir/$2"; }
printf '%-44s' "atlas, 210 cells x 200 trials, --jobs 2"
an=(); ap=()
for _ in $(seq "${ATLAS_REPS:-3}"); do
  an+=("$(atlas "$lab" now)")
  [ -z "$old" ] || ap+=("$(atlas "$old" old)")
done
rm -rf "$atlas_dir"
if [ -n "$old" ]; then
  printf ' %12.2f %12.2f %8s %16s\n' "$(median "${ap[@]}")" "$(median "${an[@]}")" \
    "$(awk -v a="$(median "${ap[@]}")" -v b="$(median "${an[@]}")" 'BEGIN {printf "%.2fx", a / b}')" "2.5x"
else
  printf ' %12s %12.2f %8s %16s\n' "-" "$(median "${an[@]}")" "-" "2.5x"
fi
