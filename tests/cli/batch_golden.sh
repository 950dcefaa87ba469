#!/bin/bash
# The batch's every byte on a table of small inputs, against outputs kept
# from before it streamed: the file to standard output, the same bytes
# through a pipe ("-"), and -o into a file: plain, for Excel with the SP 63
# columns, and by the code with the list's schedule; standard error and the
# exit code with them.
#   batch_golden.sh RIGEL-CLI GOLDEN-DIR [--update]
set -u
cli=$1
dir=$2
update=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$dir" || exit 1
failures=0

# stdout, stderr and the exit code as one text, for cmp.
record() { # out err code
  cat "$1"
  printf '\n--- stderr\n'
  cat "$2"
  printf -- '--- exit %s\n' "$3"
}

for input in *.csv; do
  name=${input%.csv}
  for mode in plain excel code; do
    args=()
    [ "$mode" = excel ] && args=(--excel --with-sp63)
    [ "$mode" = code ] && args=(--by-code --schedule)
    golden=$name.$mode.expected
    "$cli" batch "$input" "${args[@]}" >"$work/out" 2>"$work/err"
    record "$work/out" "$work/err" $? >"$work/file"
    if [ "$update" = --update ]; then
      cp "$work/file" "$golden"
      continue
    fi
    if ! cmp -s "$work/file" "$golden"; then
      echo "FAIL $name $mode: batch FILE differs from $golden"
      diff <(cat -A "$golden") <(cat -A "$work/file") | head -10
      failures=$((failures + 1))
    fi
    # Standard input is read once; the messages name it "-".
    cat "$input" | "$cli" batch - "${args[@]}" >"$work/out" 2>"$work/err"
    code=$?
    sed "s/$input/-/g" "$golden" >"$work/want"
    record "$work/out" "$work/err" $code >"$work/file"
    if ! cmp -s "$work/file" "$work/want"; then
      echo "FAIL $name $mode: batch - (a pipe) differs from $golden"
      diff <(cat -A "$work/want") <(cat -A "$work/file") | head -10
      failures=$((failures + 1))
    fi
    rm -f "$work/o.csv"
    "$cli" batch "$input" "${args[@]}" -o "$work/o.csv" >"$work/out" 2>"$work/err"
    code=$?
    [ -e "$work/o.csv" ] && cat "$work/o.csv" >>"$work/out"
    record "$work/out" "$work/err" $code >"$work/file"
    if ! cmp -s "$work/file" "$golden"; then
      echo "FAIL $name $mode: batch -o FILE differs from $golden"
      diff <(cat -A "$golden") <(cat -A "$work/file") | head -10
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ] && echo "all outputs as kept"
exit $((failures > 0))
