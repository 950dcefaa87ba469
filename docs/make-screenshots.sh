#!/bin/sh
# Re-makes docs/calc-tab.png (after a calculation with the start-up inputs)
# and docs/help-tab.png: starts the window under Xvfb with a Russian locale,
# clicks as a user would, grabs the screen and crops it to the window.
# Usage: docs/make-screenshots.sh [bin-dir]   (default: build/bin)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../build/bin}" && pwd)
[ -x "$bin/rigel" ] || { echo "no window at $bin/rigel; build it first" >&2; exit 1; }

if [ -z "${RIGEL_IN_XVFB:-}" ]; then
  RIGEL_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$bin"
fi

export LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb
"$bin/rigel" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

wid=$(xdotool search --sync --onlyvisible --name 'Ламбрикс' | head -n 1)
sleep 1
# With no window manager there is no frame: the client area sits at 222, 77.
crop=506x445+222+77
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.5; }

click 117 89 # the calculate button (page 2, 62, 223 x 35; page at 4, 25)
import -window root -crop "$crop" +repage "$here/calc-tab.png"

click 130 12 # the second tab, "Помощь"
import -window root -crop "$crop" +repage "$here/help-tab.png"
echo "wrote $here/calc-tab.png and $here/help-tab.png"
