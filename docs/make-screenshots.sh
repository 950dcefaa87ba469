#!/bin/sh
# Re-makes docs/calc-tab.png (after a calculation with the start-up inputs),
# docs/help-tab.png, the docs/section-tab-*.png and docs/check-window-*.png: starts the window
# under Xvfb with a Russian locale, clicks and types as a user would, grabs
# the screen and crops it to the window.
# Usage: docs/make-screenshots.sh [bin-dir]   (default: build/bin)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../build/bin}" && pwd)
[ -x "$bin/rigel" ] || { echo "no window at $bin/rigel; build it first" >&2; exit 1; }

if [ -z "${RIGEL_IN_XVFB:-}" ]; then
  RIGEL_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$bin"
fi

export LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb
# The engineer's window keeps its inputs between runs: start from none.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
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

# Window coordinates of the fields (page at 4, 25) and of the section tab.
length_field='84 63' load_field='233 64' two_rows='388 106' one_row='284 106'
section_tab=${SECTION_TAB_X:-212}' 12' title_field='134 71'
retype() { # field x y, text
  xdotool mousemove --window "$wid" "$1" "$2" click --repeat 3 1 key ctrl+a type "$3"
  sleep 0.3
}
calc_tab() { click 40 12; }

calc_tab
click $two_rows
click 117 89
click $section_tab
import -window root -crop "$crop" +repage "$here/section-tab-two-rows.png"

calc_tab
click $one_row
click 117 89
click $section_tab
import -window root -crop "$crop" +repage "$here/section-tab-code-verdict.png"
retype $title_field 'Корпус 2, ригель Р-7'
import -window root -crop "$crop" +repage "$here/section-tab-does-not-fit.png"

calc_tab
retype $length_field 1200
retype $load_field 1000
click 117 89
click $section_tab
import -window root -crop "$crop" +repage "$here/section-tab-fits.png"

# The check window (Ctrl+K): the default design as the start-up inputs make
# it, the same section 900 mm high, then edited to pass every check, then
# designed by the code; the sheet's check page from the PDF.
kill $pid; wait $pid 2>/dev/null || true
"$bin/rigel" &
pid=$!
wid=$(xdotool search --sync --onlyvisible --name 'Ламбрикс' | head -n 1)
sleep 1
xdotool windowfocus --sync "$wid" key ctrl+k
cw=$(xdotool search --sync --onlyvisible --name 'Расчет по СП 63' | head -n 1)
sleep 1.5
import -window "$cw" "$here/check-window-fails.png"
# "Высота h": the second input column, the section group's second row.
xdotool windowfocus --sync "$cw"
hx=${HEIGHT_FIELD_X:-543} hy=${HEIGHT_FIELD_Y:-94}
xdotool mousemove --window "$cw" "$hx" "$hy" click --repeat 3 1 key ctrl+a type 900
sleep 0.8
import -window "$cw" "$here/check-window-passes.png"
# The section edited until every check holds: 350 × 850, 9 Ø28 in two rows,
# stirrups at 150 mm; then the design by the code from the same inputs.
field() { # x y text
  xdotool mousemove --window "$cw" "$1" "$2" click --repeat 3 1 key ctrl+a type "$3"
  sleep 0.5
}
field "$hx" $((hy - 28)) 350
field "$hx" "$hy" 850
field $((hx - 8)) $((hy + 28)) 9
field $((hx + 79)) $((hy + 28)) 28
xdotool mousemove --window "$cw" $((hx + 57)) $((hy + 56)) click 1 && sleep 0.5
xdotool key Down Return && sleep 0.5
field $((hx + 182)) $((hy + 84)) 150
sleep 0.8
import -window "$cw" "$here/check-window-passes-all.png"
# «Подобрать по СП 63»: the answer, what it changed and the alternatives.
xdotool mousemove --window "$cw" $((hx + 72)) $((hy + 149)) click 1
sleep 2
import -window "$cw" "$here/check-window-design.png"
# The window's minimum size and 1600 × 1000 as the layout test asserts them
# (offscreen, the same fonts): every text whole, the verdict in sight.
tmp=$(mktemp -d)
RIGEL_SHOTS=$tmp QT_QPA_PLATFORM=offscreen "$bin/ui_check_layout_tests" >/dev/null
cp "$tmp/check-minimum.png" "$here/check-window-minimum.png"
cp "$tmp/check-1600x1000.png" "$here/check-window-large.png"
rm -rf "$tmp"
if command -v pdftoppm >/dev/null; then
  tmp=$(mktemp -d)
  "$bin/rigel-cli" sheet --separator , --date 16.12.2026 -o "$tmp/sheet.pdf"
  pdftoppm -r 100 -png -f 2 -l 2 -singlefile "$tmp/sheet.pdf" "$here/sheet-check"
  rm -rf "$tmp"
fi
echo "wrote $here/calc-tab.png, $here/help-tab.png, $here/section-tab-*.png, $here/check-window-*.png and $here/sheet-check.png"
