#!/bin/sh
# The calculation sheet's two timings, wall clock: one design through
# `rigel-cli sheet` to a PDF (the best and the median of seven runs; goal
# under 150 ms), and 1000 different designs through `rigel-cli batch --sheets`
# into one PDF (goal under 4 s).
# Usage: scripts/bench-sheets.sh BIN_DIR
set -eu
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

ms() { echo $(( $(date +%s%N) / 1000000 )); }

runs=""
for i in 1 2 3 4 5 6 7; do
  start=$(ms)
  "$bin/rigel-cli" sheet -o "$tmp/one.pdf"
  runs="$runs $(( $(ms) - start ))"
done
echo "One sheet, rigel-cli sheet -o one.pdf (goal: under 150 ms):"
echo "$runs" | tr ' ' '\n' | sed '/^$/d' | sort -n |
  awk '{ t[NR] = $1 } END { printf "  best %d ms, median %d ms of %d runs\n", t[1], t[int((NR + 1) / 2)], NR }'

# Spans, loads, grades and rows spread over the whole range, each row its own design.
awk 'BEGIN {
  print "Марка;Пролет, см;Нагрузка, кН/м;Марка бетона;Рядов"
  split("150 200 250 300 350 400", g, " ")
  for (i = 0; i < 1000; i++)
    printf "Б-%d;%d;%d;%s;%d\n", i + 1, 120 + (i * 7) % 1081, 1 + (i * 37) % 1000, g[i % 6 + 1], i % 2 + 1
}' > "$tmp/designs.csv"
start=$(ms)
"$bin/rigel-cli" batch "$tmp/designs.csv" --sheets "$tmp/all.pdf" -o /dev/null
elapsed=$(( $(ms) - start ))
pages=$(pdfinfo "$tmp/all.pdf" | awk '/^Pages:/ { print $2 }')
echo "1000 designs, rigel-cli batch --sheets all.pdf (goal: under 4000 ms):"
echo "  $elapsed ms for $pages pages"
