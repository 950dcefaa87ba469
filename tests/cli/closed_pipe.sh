#!/bin/sh
# The whole input space into a reader that stops after the header: the tool
# must notice the closed pipe, stop its workers and exit 0 without a word.
set -u
cli="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

start=$(date +%s)
first=$( ( "$cli" table --length 120:1200 --load 1:1000 2>err.txt; echo $? >rc.txt ) | head -1)
elapsed=$(( $(date +%s) - start ))

fail=0
expected="length_cm,load_kn,grade,rows,rejected_trials,height,width,volume,moment,steel_area,bar_diameter,shear,stirrup_step,step_force,shear_rest,step_force_req"
[ "$first" = "$expected" ] || { echo "FAIL: first line is '$first'"; fail=1; }
[ "$(cat rc.txt)" = "0" ] || { echo "FAIL: exit $(cat rc.txt), want 0"; fail=1; }
[ -s err.txt ] && { echo "FAIL: stderr not empty:"; cat err.txt; fail=1; }
# The full table takes many seconds; a stop at the closed pipe takes well under that.
[ "$elapsed" -le 10 ] || { echo "FAIL: took ${elapsed}s to notice the closed pipe"; fail=1; }
exit $fail
