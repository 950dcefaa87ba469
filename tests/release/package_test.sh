#!/bin/sh
# Packs the build with CPack, unpacks the Debian package into a scratch root
# as dpkg would install it, and runs what it holds from there.
#   package_test.sh <build dir> <version>
set -eu
build="$1"
version="$2"
rm -f "$build"/rigel_"$version"_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/rigel_"$version"_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "no dependencies from dpkg-shlibdeps"
dpkg -x "$deb" "$root"

cli="$root/usr/bin/rigel-cli"
[ -x "$cli" ] || fail "no /usr/bin/rigel-cli"
[ "$("$cli" --version)" = "rigel-cli $version" ] || fail "rigel-cli --version is not $version"
lines=$("$cli" report --separator , | wc -l)
[ "$lines" -eq 19 ] || fail "the report has $lines lines"
"$cli" --length 600 --load 500 --grade 300 --rows 2 --separator , |
  grep -qx 'Требуется арматуры мм = 4912,134' || fail "wrong report for 600 cm, 500 kN/m"

for page in $(dpkg-deb -c "$deb" | grep -q '\./usr/bin/rigel$' && echo rigel) rigel-cli rigel-server; do
  for man in "$root/usr/share/man/man1/$page.1.gz" "$root/usr/share/man/ru/man1/$page.1.gz"; do
    [ -f "$man" ] || fail "no $man"
    zcat "$man" | grep -q "rigel $version" || fail "$man does not carry $version"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$man warnings: $warnings"
  done
done

# The web service and its unit, installed but not enabled (no maintainer script).
"$root/usr/bin/rigel-server" --help | grep -q -- '--listen' || fail "rigel-server --help"
[ -f "$root/lib/systemd/system/rigel-server.service" ] || [ -f "$root/usr/lib/systemd/system/rigel-server.service" ] ||
  fail "no rigel-server.service"
dpkg-deb -I "$deb" | grep -q postinst && fail "the package has a postinst that may enable a service"

doc="$root/usr/share/doc/rigel"
[ -f "$doc/copyright" ] || fail "no copyright file"
zcat "$doc/changelog.gz" | head -n 1 | grep -q "^rigel ($version)" || fail "no changelog for $version"
# The example list ships with its README, and the installed tool reads both forms alike.
for f in README crossbars.xlsx crossbars-cp1251.csv; do
  [ -f "$doc/examples/$f" ] || fail "no examples/$f"
done
[ "$("$cli" batch "$doc/examples/crossbars.xlsx" 2>/dev/null)" = \
  "$("$cli" batch "$doc/examples/crossbars-cp1251.csv" 2>/dev/null)" ] ||
  fail "the example workbook and its CSV design differently"

# Debian's own checker: errors fail the package; warnings and notes are shown.
report=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1) ||
  fail "lintian errors: $report"
echo "$report" | grep -v 'root privileges' || true

# The window is only there when the build had Qt.
if dpkg-deb -c "$deb" | grep -q '\./usr/bin/rigel$'; then
  win="$root/usr/bin/rigel"
  [ -x "$win" ] || fail "no /usr/bin/rigel"
  if ldd "$win" | grep -q 'not found'; then
    ldd "$win" >&2
    fail "unresolved libraries"
  fi
  id=io.github.rigel.Rigel
  [ -f "$root/usr/share/applications/$id.desktop" ] || fail "no desktop entry"
  for n in 16 24 32 48 64 128 256; do
    [ -f "$root/usr/share/icons/hicolor/${n}x${n}/apps/$id.png" ] || fail "no ${n}x${n} icon"
  done
  desktop="$root/usr/share/applications/$id.desktop"
  desktop-file-validate "$desktop" || fail "desktop entry does not validate"
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
  meta="$root/usr/share/metainfo/$id.metainfo.xml"
  [ -f "$meta" ] || fail "no metainfo"
  grep -q "release version=\"$version\"" "$meta" || fail "the metainfo does not carry $version"
  appstreamcli validate --no-net --explain "$meta" || fail "metainfo does not validate"
  /usr/bin/python3 "$(dirname "$0")/copyright_check.py" "$doc/copyright" "$meta" \
    "$(dirname "$0")/../../LICENSE" || fail "the copyright file does not parse"
fi
echo "package: $deb unpacks and runs"
