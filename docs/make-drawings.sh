#!/bin/sh
# Re-makes docs/drawing-default.png and docs/drawing-two-rows.png (the
# working drawings of the default design and of the same design in two
# rows, their transverse bars in welded cages), docs/drawing-tied.png (the
# design by the code with closed stirrups) and the two-row drawing's DXF opened in LibreCAD under Xvfb:
# docs/drawing-librecad.png (model space, zoomed to all: the views at 1:1
# and, left of them, the sheet, which LibreCAD, having no layouts, shows in
# model space); docs/diagram.png (the diagrams of M and Q of a given
# section) and docs/note-first-page.png (the first page of the note of the
# default inputs designed by the code).
# Usage: docs/make-drawings.sh [bin-dir]   (default: build/bin)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../build/bin}" && pwd)
[ -x "$bin/rigel-cli" ] || { echo "no rigel-cli at $bin; build it first" >&2; exit 1; }

if [ -z "${RIGEL_IN_XVFB:-}" ]; then
  "$bin/rigel-cli" diagram --length 600 --load 50 --class B25 --section 300x600 --bars 4x20 \
    --stirrups 2x8@150 -o "$here/diagram.png"
  note=$(mktemp --suffix=.pdf)
  "$bin/rigel-cli" sheet --by-code --title "Жилой дом на ул. Строителей, 5" \
    --code "2025-017-РР" --author "Иванов" --checker "Петров" --date "17.12.2026" -o "$note"
  pdftoppm -r 100 -png -f 1 -l 1 -singlefile "$note" "$here/note-first-page"
  rm -f "$note"
  "$bin/rigel-cli" drawing --object "Жилой дом на ул. Строителей, 5" --code "2025-017-КЖ" \
    --title "Ригель Р-1" --author "Иванов" --checker "Петров" --date "05.25" \
    -o "$here/drawing-default.png"
  "$bin/rigel-cli" drawing --rows 2 --mark "Р-1" --object "Жилой дом на ул. Строителей, 5" \
    --code "2025-017-КЖ" --title "Ригель Р-1" --author "Иванов" --checker "Петров" \
    --date "05.25" -o "$here/drawing-two-rows.png"
  "$bin/rigel-cli" drawing --by-code --cage tied --mark "Р-1" --bearing 250 \
    --object "Жилой дом на ул. Строителей, 5" --code "2025-017-КЖ" --title "Ригель Р-1" \
    --author "Иванов" --checker "Петров" --date "05.25" -o "$here/drawing-tied.png"
  dxf=$(mktemp --suffix=.dxf)
  "$bin/rigel-cli" drawing --rows 2 --object "Жилой дом на ул. Строителей, 5" \
    --code "2025-017-КЖ" --title "Ригель Р-1" --author "Иванов" --checker "Петров" \
    --date "05.25" -o "$dxf"
  RIGEL_IN_XVFB=1 RIGEL_DXF=$dxf xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$bin"
  rm -f "$dxf"
  exit 0
fi

# A first start asks for the units and the language: OK takes millimetres.
first_start=
[ -d "$HOME/.config/LibreCAD" ] || first_start=1
librecad "$RIGEL_DXF" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 8
[ -n "$first_start" ] && xdotool mousemove 1099 631 click 1 && sleep 8
wid=$(xdotool search --sync --onlyvisible --name 'LibreCAD' | head -n 1)
xdotool windowsize "$wid" 1600 1000 windowmove "$wid" 0 0
sleep 3
xdotool mousemove 727 43 click 1 # "Auto Zoom"
sleep 3
import -window root "$here/drawing-librecad.png"
