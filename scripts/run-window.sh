#!/bin/sh
# Starts the window, or, with no display or no window built, prints the
# default report through the command-line tool instead.
set -eu
bin="$1"
if [ -x "$bin/rigel" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  # 1 is rigel's "no display": a DISPLAY that does not answer.
  code=0
  "$bin/rigel" || code=$?
  [ "$code" -eq 1 ] || exit "$code"
  echo "Дисплей не отвечает: окно не открыть, вот отчет по умолчанию из rigel-cli."
elif [ -x "$bin/rigel" ]; then
  echo "Нет дисплея (DISPLAY не задан): окно не открыть, вот отчет по умолчанию из rigel-cli."
else
  echo "Окно еще не собрано: отчет по умолчанию из rigel-cli."
fi
exec "$bin/rigel-cli" report
