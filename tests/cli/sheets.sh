#!/bin/sh
# batch --sheets: one A4 page per designed row of the sample, each titled by
# its mark, in one PDF made by rigel-sheet.
set -eu
cli="$1"
sample="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
rc=0
"$cli" batch "$sample" --sheets "$dir/sheets.pdf" >"$dir/out" 2>"$dir/err" || rc=$?
fail=0
[ "$rc" -eq 1 ] || { echo "FAIL: exit $rc, want 1 (one bad row)"; cat "$dir/err"; fail=1; }
[ ! -s "$dir/out" ] || { echo "FAIL: CSV on stdout without -o"; fail=1; }
pages=$(pdfinfo "$dir/sheets.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 5 ] || { echo "FAIL: $pages pages, want 5"; fail=1; }
pdftotext -layout "$dir/sheets.pdf" "$dir/text"
for mark in "Б-1" "Б-2" "Б-3" "Б-5" "Б-6 (над проемом)"; do
  grep -qF "$mark" "$dir/text" || { echo "FAIL: no sheet titled $mark"; fail=1; }
done
! grep -qF "Б-4" "$dir/text" || { echo "FAIL: the failed row Б-4 got a sheet"; fail=1; }
exit $fail
