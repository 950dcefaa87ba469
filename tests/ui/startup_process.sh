#!/bin/sh
# rigel's own command line, run as a process: --help and --version print and
# end with 0 without any display (1 with a line when they cannot be
# written), and with no display at all one Russian line says so and the
# run ends with 1.
#   startup_process.sh <rigel> <version>
set -u
rigel="$1"
version="$2"
fail() { echo "startup: $*" >&2; exit 1; }
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

out=$(nodisplay "$rigel" --version 2>&1) || fail "--version exits $?"
[ "$out" = "rigel $version" ] || fail "--version prints: $out"

out=$(nodisplay "$rigel" --help 2>/dev/null) || fail "--help exits $?"
echo "$out" | grep -q '^Использование: rigel' || fail "--help prints: $out"
echo "$out" | grep -q 'rigel-cli' || fail "--help does not point to rigel-cli"

err=$(nodisplay "$rigel" 2>&1 >/dev/null)
code=$?
[ "$code" -eq 1 ] || fail "with no display the exit code is $code"
[ "$err" = "rigel: нет дисплея для окна (не заданы DISPLAY и WAYLAND_DISPLAY); отчет без окна выводит rigel-cli" ] ||
  fail "with no display it says: $err"

# Text that cannot be written is a failure, in one line.
for arg in --help --version; do
  err=$(nodisplay "$rigel" "$arg" 2>&1 >/dev/full)
  code=$?
  [ "$code" -eq 1 ] || fail "$arg into /dev/full exits $code"
  [ "$err" = "rigel: ошибка записи в стандартный вывод" ] || fail "$arg into /dev/full says: $err"
done

# An empty DISPLAY is no display either.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY= "$rigel" 2>/dev/null
[ $? -eq 1 ] || fail "an empty DISPLAY is taken for a display"
# Qt's offscreen platform needs no display: the window starts (and is
# stopped here after a moment).
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 2 "$rigel" 2>/dev/null
code=$?
[ "$code" -eq 124 ] || fail "on the offscreen platform the window ends at once with $code"
exit 0
