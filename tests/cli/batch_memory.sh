#!/bin/bash
# The batch in bounded memory: 60,000 rows under an address-space limit that
# holding the file, its records and the output at once does not fit in
# (about 0.9 KB a row over the program's own 50 MB), to a file, from a pipe
# and into a workbook; and an input without an end stops at the line limit.
#   batch_memory.sh RIGEL-CLI PYTHON3 ROW-GENERATOR
set -u
if [ -n "${RIGEL_INSTRUMENTED:-}" ]; then
  echo "skipped: the sanitizers' shadow memory does not fit under an address-space limit"
  exit 77
fi
cli=$1
python=$2
generator=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rows=60000
limit_kb=81920
"$python" "$generator" $rows "$work/in.csv" || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

limited() { (ulimit -v $limit_kb && "$@"); }

limited "$cli" batch "$work/in.csv" -o "$work/out.csv" 2>"$work/err"
code=$?
[ $code -eq 1 ] || fail "-o: exit $code, not 1 (some rows fail): $(head -3 "$work/err")"
grep -q "не рассчитано строк: [0-9]* из $rows " "$work/err" || fail "-o: no count of $rows rows"
[ "$(wc -l <"$work/out.csv")" -eq $((rows + 1)) ] || fail "-o: not $((rows + 1)) lines"

cat "$work/in.csv" | limited "$cli" batch - 2>"$work/err" >"$work/piped.csv"
code=$?
[ $code -eq 1 ] || fail "a pipe: exit $code: $(head -3 "$work/err")"
cmp -s "$work/piped.csv" "$work/out.csv" || fail "a pipe: not the same CSV as -o"

limited "$cli" batch "$work/in.csv" --xlsx "$work/out.xlsx" 2>"$work/err"
code=$?
[ $code -eq 1 ] || fail "--xlsx: exit $code: $(head -3 "$work/err")"
[ -s "$work/out.xlsx" ] || fail "--xlsx: no workbook"

timeout 20 bash -c "ulimit -v $limit_kb && exec \"$cli\" batch /dev/zero" >"$work/out" 2>"$work/err"
code=$?
[ $code -eq 2 ] || fail "/dev/zero: exit $code, not 2"
grep -q "строка 1: длиннее 1 МБ" "$work/err" || fail "/dev/zero: $(cat "$work/err")"
[ -s "$work/out" ] && fail "/dev/zero: wrote to standard output"

[ $failures -eq 0 ] && echo "bounded"
exit $((failures > 0))
