#!/usr/bin/env bash
# The table command against the shared reference loop (the hoisted trial
# loop, trials only, no text), built and run here in the same run: the ratio
# of the reference's time per design to the table's, one thread, best of three
# each (goal: at least 2.6); then the whole input space on one thread and on
# two (goal: two at least 1.9 times faster).
set -euo pipefail
bin="$1"
cli="$bin/rigel-cli"
reference="$(cd "$(dirname "$0")/.." && pwd)/../shared/bench/calibration.c"
if [[ ! -f "$reference" ]]; then
  echo "bench: no reference loop at $reference (shared/ must sit beside the project)" >&2
  exit 1
fi
cc -O2 -o "$bin/calibration" "$reference" -lm

designs=1188000 # 99 lengths x 1000 loads x 6 grades x 2 rows choices
args=(table --length 120:1200:11 --load 1:1000 --grade all --rows all --threads 1 --no-progress)

best_reference=""
best_table=""
for _ in 1 2 3; do
  us=$("$bin/calibration" 11 time | awk '{ print $4 }')
  if [[ -z "$best_reference" ]] || awk -v a="$us" -v b="$best_reference" 'BEGIN { exit !(a < b) }'; then
    best_reference=$us
  fi
  start=$(date +%s%N)
  "$cli" "${args[@]}" >/dev/null
  end=$(date +%s%N)
  ns=$((end - start))
  if [[ -z "$best_table" || "$ns" -lt "$best_table" ]]; then best_table=$ns; fi
done
echo "table --length 120:1200:11 --load 1:1000 --grade all --rows all against the reference loop, one thread (best of 3):"
awk -v r="$best_reference" -v t="$best_table" -v n="$designs" 'BEGIN {
  us = t / 1000 / n
  printf "  reference  %.3f us/design\n  table      %.3f us/design (CSV written)\n", r, us
  printf "  ratio      %.2f (goal: at least 2.6)\n", r / us }'
uptime

whole() {
  local start end
  start=$(date +%s%N)
  "$cli" table --length 120:1200 --load 1:1000 --threads "$1" --no-progress >/dev/null
  end=$(date +%s%N)
  echo $((end - start))
}
one=$(whole 1)
two=$(whole 2)
echo "Whole input space (12972000 designs) as CSV to /dev/null:"
awk -v a="$one" -v b="$two" 'BEGIN {
  printf "  1 thread   %.2f s\n  2 threads  %.2f s\n  speed-up   %.2f (goal: at least 1.9)\n", a / 1e9, b / 1e9, a / b }'
