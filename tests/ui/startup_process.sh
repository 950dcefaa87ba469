#!/bin/sh
# rigel's own command line, run as a process before any window: --help and
# --version, arguments that are not its own or Qt's, and displays that are
# missing or do not answer. Each case starts from no display and no platform.
#   startup_process.sh <rigel> <version>
set -u
rigel="$1"
version="$2"
failed=0
fail() { echo "startup: $*" >&2; failed=1; }
clean() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

out=$(clean "$rigel" --version 2>&1) || fail "--version exits $?"
[ "$out" = "rigel $version" ] || fail "--version prints: $out"

out=$(clean "$rigel" --help 2>/dev/null) || fail "--help exits $?"
echo "$out" | grep -q '^Использование: rigel' || fail "--help prints: $out"
echo "$out" | grep -q 'rigel-cli' || fail "--help does not point to rigel-cli"

# Text that cannot be written is a failure, in one line.
for arg in --help --version; do
  err=$(clean "$rigel" "$arg" 2>&1 >/dev/full)
  code=$?
  [ "$code" -eq 1 ] || fail "$arg into /dev/full exits $code"
  [ "$err" = "rigel: ошибка записи в стандартный вывод" ] || fail "$arg into /dev/full says: $err"
done

# environment | arguments | exit code | stderr (\n between lines; ignored
# for 124, a window that started and was stopped by timeout after a moment:
# long enough for a refusal to come first on a busy machine).
nodisplay='rigel: нет дисплея для окна (не заданы DISPLAY и WAYLAND_DISPLAY); отчет без окна выводит rigel-cli'
silent='rigel: нет дисплея для окна (дисплей «:987» не отвечает); отчет без окна выводит rigel-cli'
noplatform='rigel: нет дисплея для окна (платформа Qt «nosuch» не запускается); отчет без окна выводит rigel-cli'
usage='Использование: rigel [--help | --version]'
while IFS='|' read -r environment args code expected; do
  [ -z "$environment$args$code" ] && continue
  # shellcheck disable=SC2086 # both columns are word lists
  err=$(clean $environment timeout 5 "$rigel" $args 2>&1 >/dev/null)
  got=$?
  case_="env [$environment] args [$args]"
  [ "$got" -eq "$code" ] || { fail "$case_: exit code $got, not $code: $err"; continue; }
  [ "$code" -eq 124 ] && continue
  want=$(printf '%b' "$expected")
  [ "$err" = "$want" ] || fail "$case_ says: $err"
done <<TABLE
||1|$nodisplay
DISPLAY=||1|$nodisplay
QT_QPA_PLATFORM=||1|$nodisplay
DISPLAY=:987||1|$silent
DISPLAY=:987 QT_QPA_PLATFORM=xcb||1|$silent
DISPLAY=:987 QT_QPA_PLATFORM=xcb:nomitshm||1|$silent
|-display :987|1|$silent
|--display :987|1|$silent
DISPLAY=:987|-platform xcb|1|$silent
QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-9||1|rigel: нет дисплея для окна (не задан DISPLAY); отчет без окна выводит rigel-cli
WAYLAND_DISPLAY=nosuch||1|rigel: нет дисплея для окна (Wayland «nosuch» не отвечает, не задан DISPLAY); отчет без окна выводит rigel-cli
DISPLAY=:987 WAYLAND_DISPLAY=nosuch||1|rigel: нет дисплея для окна (Wayland «nosuch» не отвечает, X тоже); отчет без окна выводит rigel-cli
QT_QPA_PLATFORM=nosuch||1|$noplatform
|-platform nosuch|1|$noplatform
DISPLAY=:987|--platform nosuch|1|$noplatform
|--frob|2|rigel: неизвестный аргумент «--frob»\n$usage
DISPLAY=:987|--frob|2|rigel: неизвестный аргумент «--frob»\n$usage
|report.txt|2|rigel: неизвестный аргумент «report.txt»\n$usage
|-|2|rigel: неизвестный аргумент «-»\n$usage
|--|2|rigel: неизвестный аргумент «--»\n$usage
|-styles fusion|2|rigel: неизвестный аргумент «-styles»\n$usage
|-display|2|rigel: у аргумента «-display» нет значения\n$usage
QT_QPA_PLATFORM=offscreen||124|
DISPLAY=:987 QT_QPA_PLATFORM=xcb;offscreen||124|
DISPLAY=:987|-platform offscreen|124|
QT_QPA_PLATFORM=offscreen|-style fusion -style=windows --reverse -qwindowtitle x|124|
TABLE

# A display that answers: the window starts, and on the display -display
# names over a DISPLAY that does not answer.
if command -v xvfb-run >/dev/null; then
  for run in 'timeout 3 "$0"' 'DISPLAY=:987 timeout 3 "$0" -display "$DISPLAY"'; do
    clean xvfb-run -a sh -c "$run" "$rigel" 2>/dev/null
    code=$?
    [ "$code" -eq 124 ] || fail "on Xvfb, $run ends at once with $code"
  done
fi
exit $failed
