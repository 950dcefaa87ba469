#!/bin/sh
# One language's man page from a source holding both: lines marked "ru| " or
# "en| " belong to that language, unmarked lines to both. The version and date
# are filled in and the page compressed as Debian installs them (gzip -9n:
# no name, no time stamp, so the package builds the same each time).
#   make-man.sh <source> <ru|en> <version> <date> <output.gz>
set -eu
src="$1"
lang="$2"
version="$3"
date="$4"
out="$5"
case "$lang" in
  ru) other=en ;;
  en) other=ru ;;
  *) echo "make-man.sh: language ru or en, not $lang" >&2; exit 2 ;;
esac
mkdir -p "$(dirname "$out")"
sed -e "/^$other| /d" -e "/^$other|\$/d" -e "s/^$lang| //" -e "s/^$lang|\$//" \
    -e "s/@PROJECT_VERSION@/$version/g" -e "s/@RIGEL_RELEASE_DATE@/$date/g" "$src" |
  gzip -9n >"$out.tmp"
mv "$out.tmp" "$out"
