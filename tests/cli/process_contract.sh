#!/bin/sh
# The tool as a process: exit codes, stdout and stderr kept apart.
set -u
cli="$1"
fail=0
check() { # name expected-code expected-stdout-lines expected-stderr-lines -- args
  name=$1 code=$2 outl=$3 errl=$4; shift 5
  "$cli" "$@" >out.txt 2>err.txt
  rc=$?
  o=$(wc -l <out.txt) e=$(wc -l <err.txt)
  if [ "$rc" -ne "$code" ] || [ "$o" -ne "$outl" ] || [ "$e" -ne "$errl" ]; then
    echo "FAIL $name: exit $rc (want $code), stdout $o lines (want $outl), stderr $e (want $errl)"
    fail=1
  fi
}
cd "$(mktemp -d)"
check default     0 19 0 --
check json        0 1  0 -- --json
check range       1 0  1 -- --length 119
check range-json  1 1  0 -- --load 1001 --json
check usage       2 0  1 -- --rows 0
check unknown     2 0  1 -- report --what
check help        0 1  0 -- --version
check check-fails 3 25 0 -- check
check check-usage 2 0  1 -- check --class B45
LC_ALL=ru_RU.UTF-8 "$cli" | grep -q '840,29' || { echo "FAIL: regional comma"; fail=1; }
LC_ALL=C "$cli" | grep -q '840\.29' || { echo "FAIL: C locale point"; fail=1; }
exit $fail
