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
# Б-4's load 42,5 is taken up to 43 kN/m: every row is designed.
[ "$rc" -eq 0 ] || { echo "FAIL: exit $rc, want 0"; cat "$dir/err"; fail=1; }
[ ! -s "$dir/out" ] || { echo "FAIL: CSV on stdout without -o"; fail=1; }
pages=$(pdfinfo "$dir/sheets.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 6 ] || { echo "FAIL: $pages pages, want 6"; fail=1; }
pdftotext -layout "$dir/sheets.pdf" "$dir/text"
for mark in "Б-1" "Б-2" "Б-3" "Б-4" "Б-5" "Б-6 (над проемом)"; do
  grep -qF "$mark" "$dir/text" || { echo "FAIL: no sheet titled $mark"; fail=1; }
done
# A mark with direction marks (U+202E, U+2066, U+200F) and a control is shown
# as typed, in the "Объект:" line as in the title block: nothing reordered.
printf 'Марка;length_cm;load_kn\nБ-\342\200\2561-А\342\201\246\342\200\217\001;720;130\n' >"$dir/bidi.csv"
"$cli" batch "$dir/bidi.csv" --sheets "$dir/bidi.pdf" -o "$dir/bidi-out.csv" 2>/dev/null || true
pdftotext "$dir/bidi.pdf" "$dir/bidi.txt"
grep -qF "Объект: Б-1-А" "$dir/bidi.txt" || {
  echo "FAIL: the object line is not «Объект: Б-1-А»:"
  grep -F "Объект" "$dir/bidi.txt"
  fail=1
}
[ "$(grep -cF "Б-1-А" "$dir/bidi.txt")" -ge 2 ] || { echo "FAIL: the title block lost the mark"; fail=1; }
if LC_ALL=C grep -qP '\xE2\x80[\x8E\x8F\xAA-\xAE]|\xE2\x81[\xA6-\xA9]|\xD8\x9C|[\x01-\x08]' "$dir/bidi.txt"; then
  echo "FAIL: a direction mark or control reached the sheet"
  fail=1
fi
exit $fail
