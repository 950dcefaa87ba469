#!/usr/bin/env bash
# batch --by-code over 1,000 rows of varied lengths (120…1200 cm) and loads
# (1…1000 kN/m), on two cores where taskset can pin it: the goal is under
# a second.
set -euo pipefail
cli="$1/rigel-cli"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# A fixed Park-Miller walk (exact in awk's doubles): the same list every run.
awk 'BEGIN {
  print "mark,length_cm,load_kn"
  x = 12345
  for (i = 1; i <= 1000; i++) {
    x = (x * 16807) % 2147483647; len = 120 + x % 1081
    x = (x * 16807) % 2147483647; load = 1 + x % 1000
    print "Б-" i "," len "," load
  }
}' >"$dir/list.csv"
pin=()
cores=$(nproc)
if command -v taskset >/dev/null && [ "$cores" -gt 2 ]; then
  pin=(taskset -c 0,1)
  cores=2
fi
start=$(date +%s%N)
"${pin[@]}" "$cli" batch "$dir/list.csv" --by-code -o "$dir/out.csv" 2>"$dir/err" || true
end=$(date +%s%N)
echo "batch --by-code over 1000 rows on $cores cores (goal: under 1 s):"
echo "  $(((end - start) / 1000000)) ms"
sed 's/^/  /' "$dir/err"
