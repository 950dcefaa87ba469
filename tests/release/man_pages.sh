#!/bin/sh
# The built man pages: each renders with no warning from man or groff, the
# Russian page in Russian and the English one in English, both carrying the
# version.
#   man_pages.sh <folder with ru/ and en/> <version> <page>...
set -u
dir="$1"
version="$2"
shift 2
fail() { echo "man pages: $*" >&2; exit 1; }
for page in "$@"; do
  for lang in ru en; do
    file="$dir/$lang/$page.1.gz"
    [ -f "$file" ] || fail "no $file"
    gzip -t "$file" || fail "$file is not gzip"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>"$dir/$lang/$page.err") ||
      fail "man -l $file fails"
    [ ! -s "$dir/$lang/$page.err" ] || fail "$file: $(cat "$dir/$lang/$page.err")"
    echo "$text" | grep -q "rigel $version" || fail "$file does not carry $version"
    if [ "$lang" = ru ]; then
      for h in ИМЯ СИНТАКСИС ОПИСАНИЕ "СМ. ТАКЖЕ"; do
        echo "$text" | grep -q "^$h" || fail "$file has no section $h"
      done
      echo "$text" | grep -q '^DESCRIPTION' && fail "$file holds English sections"
    else
      for h in NAME SYNOPSIS DESCRIPTION "SEE ALSO"; do
        echo "$text" | grep -q "^$h" || fail "$file has no section $h"
      done
      echo "$text" | grep -q '^ОПИСАНИЕ' && fail "$file holds Russian sections"
    fi
  done
done
exit 0
