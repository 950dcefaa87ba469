#!/usr/bin/env bash
# table --with-sp63 against the plain table over the same ranges, one thread,
# best of three each: the goal is at most 4 times the plain table's time.
set -euo pipefail
cli="$1/rigel-cli"
args=(table --length 120:1200:11 --load 1:1000 --threads 1 --no-progress)

best() {
  local best=""
  for _ in 1 2 3; do
    local start end ms
    start=$(date +%s%N)
    "$cli" "${args[@]}" "$@" >/dev/null
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    if [[ -z "$best" || "$ms" -lt "$best" ]]; then best=$ms; fi
  done
  echo "$best"
}

plain=$(best)
sp63=$(best --with-sp63)
echo "table over --length 120:1200:11 --load 1:1000, one thread (best of 3):"
echo "  plain      ${plain} ms"
echo "  --with-sp63 ${sp63} ms"
awk -v a="$sp63" -v b="$plain" 'BEGIN { printf "  ratio      %.2f (goal: at most 4)\n", a / b }'
