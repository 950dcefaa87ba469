#!/bin/bash
# rigel-sheet's designs and drawings in bounded memory: 2,000 sheets and
# 2,500 A3 drawings under an address-space limit that holding their pages or
# the PDF at once does not fit in (about 50 KB a sheet and 30 KB a drawing
# over the program's own 120 MB of address space; 1,500 drawings held do
# not fit), the designs from a file and from a pipe, the drawings from a
# pipe; and an input without a line end stops at the line limit.
#   sheet_memory.sh RIGEL-SHEET PDFINFO
set -u
if [ -n "${RIGEL_INSTRUMENTED:-}" ]; then
  echo "skipped: the sanitizers' shadow memory does not fit under an address-space limit"
  exit 77
fi
sheet=$1
pdfinfo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
designs=2000
limit_kb=184320
for ((i = 0; i < designs; i++)); do
  printf '{"length_cm":%d,"load_kn":%d,"rows":%d,"title":"Б-%d","check":false}\n' \
    $((120 + i % 1081)) $((1 + i * 7 % 1000)) $((1 + i % 2)) $i
done >"$work/designs.jsonl"
drawings=2500
# More than three bars in two rows: they stand across the narrowest b.
bars=(12 16 20 25)
for ((i = 0; i < drawings; i++)); do
  printf '{"b_mm":%d,"h_mm":%d,"bars":%d,"bar_mm":%d,"rows":%d,"legs":2,"stirrup_mm":8,"step_mm":150,"length_cm":%d,"title":"Б-%d"}\n' \
    $((200 + i % 200)) $((400 + i % 400)) $((2 + i % 5)) ${bars[i % 4]} \
    $((2 + i % 5 > 3 ? 2 : 1 + i % 2)) \
    $((300 + i % 900)) $i
done >"$work/drawings.jsonl"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

limited() { (ulimit -v $limit_kb && "$@"); }
pages() { "$pdfinfo" "$1" 2>/dev/null | sed -n 's/^Pages: *//p'; }

limited "$sheet" --designs "$work/designs.jsonl" -o "$work/file.pdf" 2>"$work/err"
code=$?
[ $code -eq 0 ] || fail "a file: exit $code: $(head -3 "$work/err")"
[ "$(pages "$work/file.pdf")" = $designs ] || fail "a file: not $designs pages"

cat "$work/designs.jsonl" | limited "$sheet" --designs - -o "$work/piped.pdf" 2>"$work/err"
code=$?
[ $code -eq 0 ] || fail "a pipe: exit $code: $(head -3 "$work/err")"
[ "$(pages "$work/piped.pdf")" = $designs ] || fail "a pipe: not $designs pages"

cat "$work/drawings.jsonl" | limited "$sheet" --drawings - -o "$work/drawings.pdf" 2>"$work/err"
code=$?
[ $code -eq 0 ] || fail "drawings from a pipe: exit $code: $(head -3 "$work/err")"
[ "$(pages "$work/drawings.pdf")" = $drawings ] || fail "drawings from a pipe: not $drawings pages"

timeout 20 bash -c "ulimit -v $limit_kb && exec \"$sheet\" --designs /dev/zero -o \"$work/zero.pdf\"" \
  2>"$work/err"
code=$?
[ $code -eq 2 ] || fail "/dev/zero: exit $code, not 2"
grep -q "строка 1: длиннее 1 МБ" "$work/err" || fail "/dev/zero: $(cat "$work/err")"
[ -e "$work/zero.pdf" ] && fail "/dev/zero: a file was left"

[ $failures -eq 0 ] && echo "bounded"
exit $((failures > 0))
