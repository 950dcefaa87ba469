#!/bin/sh
# Re-makes rigel's artwork from drawing commands: the window icon (SVG and
# PNG sizes), the five tab images and the two help diagrams. Needs ImageMagick
# and fonts-freefont-ttf; fonts are named by file, so nothing else installed
# changes the result. Run from anywhere: sh resources/make-artwork.sh
set -eu
cd "$(dirname "$0")"

if command -v magick >/dev/null 2>&1; then IM=magick; else IM=convert; fi
FONT=/usr/share/fonts/truetype/freefont/FreeSans.ttf
BOLD=/usr/share/fonts/truetype/freefont/FreeSansBold.ttf
for f in "$FONT" "$BOLD"; do
  [ -r "$f" ] || { echo "missing $f (install fonts-freefont-ttf)" >&2; exit 1; }
done

# No time stamps or profiles in the outputs, so a re-run gives the same bytes.
PNG="-strip -depth 8 -define png:exclude-chunks=date,time"
# The window's decoder reads baseline JPEG: sequential, 8-bit, 3 components.
# Full-resolution chroma keeps the thin red lines sharp.
JPEG="-strip -interlace none -type TrueColor -sampling-factor 1x1 -quality 92"

mkdir -p icons tabs diagrams

# --- Window icon: a loaded beam on two pinned supports ---------------------
cat > icons/rigel.svg <<'SVG'
<?xml version="1.0" encoding="UTF-8"?>
<!-- rigel's icon: a loaded beam on two supports. Made by make-artwork.sh. -->
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <rect x="8" y="8" width="240" height="240" rx="40" ry="40" fill="#1f4e79" stroke="none"/>
  <!-- distributed load: a bar with three arrows down onto the beam -->
  <rect x="40" y="36" width="176" height="16" fill="#ffd23f" stroke="none"/>
  <rect x="52" y="52" width="16" height="34" fill="#ffd23f" stroke="none"/>
  <polygon points="36,84 84,84 60,116" fill="#ffd23f" stroke="none"/>
  <rect x="120" y="52" width="16" height="34" fill="#ffd23f" stroke="none"/>
  <polygon points="104,84 152,84 128,116" fill="#ffd23f" stroke="none"/>
  <rect x="188" y="52" width="16" height="34" fill="#ffd23f" stroke="none"/>
  <polygon points="172,84 220,84 196,116" fill="#ffd23f" stroke="none"/>
  <!-- the beam -->
  <rect x="24" y="120" width="208" height="44" fill="#e6e6e6" stroke="none"/>
  <!-- pinned supports under its ends, on the ground -->
  <polygon points="56,164 24,212 88,212" fill="#f28c28" stroke="none"/>
  <polygon points="200,164 168,212 232,212" fill="#f28c28" stroke="none"/>
  <rect x="16" y="216" width="80" height="12" fill="#e6e6e6" stroke="none"/>
  <rect x="160" y="216" width="80" height="12" fill="#e6e6e6" stroke="none"/>
</svg>
SVG

# Rendered large and scaled down: the box filter keeps the small sizes crisp.
for n in 16 24 32 48 64 128 256; do
  $IM -background none -density 288 icons/rigel.svg -filter box -resize "${n}x${n}" \
    $PNG "png32:icons/rigel-$n.png"
done

# --- Tab images, 16 x 16 ---------------------------------------------------
tab() { # tab <index> <draw commands...>
  i=$1; shift
  $IM -size 16x16 xc:none "$@" $PNG "png32:tabs/tab$i.png"
}
# 0: a calculator (the calculation tab)
tab 0 -fill '#404040' -draw 'roundrectangle 2,0 13,15 2,2' \
  -fill '#9be39b' -draw 'rectangle 4,2 11,5' \
  -fill white -draw 'rectangle 4,7 5,8' -draw 'rectangle 7,7 8,8' \
  -fill '#ffb040' -draw 'rectangle 10,7 11,8' \
  -fill white -draw 'rectangle 4,10 5,11' -draw 'rectangle 7,10 8,11' \
  -fill '#ffb040' -draw 'rectangle 10,10 11,13' \
  -fill white -draw 'rectangle 4,13 8,13'
# 1: a beam on two supports
tab 1 -fill '#808080' -draw 'rectangle 0,6 15,9' \
  -fill '#f28c28' -draw 'polygon 3,10 0,14 6,14' -draw 'polygon 12,10 9,14 15,14' \
  -fill '#1f4e79' -draw 'rectangle 2,1 13,2' -draw 'rectangle 4,3 4,4' \
  -draw 'rectangle 7,3 8,4' -draw 'rectangle 11,3 11,4'
# 2: a cross-section with its bars
tab 2 -fill '#c8c8c8' -stroke '#404040' -draw 'rectangle 4,0 11,15' -stroke none \
  -fill '#1f5fd0' -draw 'rectangle 5,9 6,10' -draw 'rectangle 9,9 10,10' \
  -draw 'rectangle 5,12 6,13' -draw 'rectangle 9,12 10,13'
# 3: a question mark (the help tab)
tab 3 -fill '#1f5fd0' -draw 'circle 7.5,7.5 7.5,0' \
  -fill white -font "$BOLD" -pointsize 14 -gravity center -annotate +0+0 '?'
# 4: a book
tab 4 -fill '#a03020' -draw 'rectangle 2,1 13,14' -fill '#f0e6c8' -draw 'rectangle 4,12 13,13' \
  -fill '#f0d060' -draw 'rectangle 5,4 10,5'

# --- Help diagram of the loaded span, 534 x 152 ----------------------------
# The window shows it in a 498-pixel box: nothing that matters lies right of
# x = 490. Supports at x = 40 and 440: 80 px a metre over the 5 m span.
up_arrow() { # x: an upward arrow from the beam's top, labelled with its load
  echo "line $1,74 $1,46 polygon $(($1 - 5)),50 $(($1 + 5)),50 $1,38"
}
arrows="$(up_arrow 120) $(up_arrow 200) $(up_arrow 280) $(up_arrow 360)"
ticks=""
for m in 0 1 2 3 4 5; do
  x=$((40 + 80 * m))
  ticks="$ticks line $x,110 $x,120"
done
$IM -size 534x152 xc:white \
  -stroke black -strokewidth 2 -fill black -draw "$arrows" \
  -fill '#d0d0d0' -draw 'rectangle 30,75 450,83' \
  -fill white -strokewidth 2 \
  -draw 'polygon 40,84 30,100 50,100' -draw 'polygon 440,84 430,100 450,100' \
  -fill white -draw 'circle 40,84 40,87' -draw 'circle 440,84 440,87' \
  -strokewidth 1 -draw 'line 24,103 56,103 line 424,103 456,103' \
  -draw 'line 28,103 24,108 line 36,103 32,108 line 44,103 40,108 line 52,103 48,108' \
  -draw 'line 428,103 424,108 line 436,103 432,108 line 444,103 440,108 line 452,103 448,108' \
  -draw "line 40,115 440,115 $ticks" \
  -stroke none -fill black -font "$FONT" -pointsize 13 \
  -annotate +126+62 '5 кН' -annotate +206+62 '5 кН' -annotate +286+62 '5 кН' \
  -annotate +366+62 '5 кН' \
  -pointsize 12 \
  -annotate +36+133 '0' -annotate +116+133 '1' -annotate +196+133 '2' \
  -annotate +276+133 '3' -annotate +356+133 '4' -annotate +436+133 '5' \
  -annotate +196+149 'пролет L = 5 м' \
  -fill none -stroke '#e00000' -strokewidth 2 -draw 'ellipse 139,55 30,21 0,360' \
  -draw 'line 190,24 170,37' -fill '#e00000' -draw 'polygon 165,41 167,33 174,39' \
  -draw 'line 112,92 64,92 line 368,92 416,92' \
  -draw 'polygon 54,92 64,87 64,97 polygon 426,92 416,87 416,97' \
  -stroke none -font "$FONT" -pointsize 13 \
  -annotate +194+16 'Это значение (нагрузка на погонный метр, кН)' \
  -annotate +194+32 'вводится в программу' \
  -pointsize 12 -annotate +116+97 'опора' -annotate +330+97 'опора' \
  $JPEG diagrams/span.jpg

# --- Help diagram of the cross-section, 498 x 126 --------------------------
$IM -size 498x126 xc:white \
  -fill '#e4e4e4' -stroke black -strokewidth 2 -draw 'rectangle 220,30 270,120' \
  -strokewidth 1 -fill black \
  -draw 'line 196,30 216,30 line 196,120 216,120 line 200,30 200,120' \
  -draw 'polygon 200,30 196,40 204,40 polygon 200,120 196,110 204,110' \
  -draw 'line 220,12 220,26 line 270,12 270,26 line 220,17 270,17' \
  -draw 'polygon 220,17 228,13 228,21 polygon 270,17 262,13 262,21' \
  -stroke none -fill '#1f5fd0' \
  -draw 'circle 230,102 230,105.5 circle 245,102 245,105.5 circle 260,102 260,105.5' \
  -draw 'circle 230,111 230,114.5 circle 245,111 245,114.5 circle 260,111 260,114.5' \
  -stroke '#1f5fd0' -draw 'line 266,106 318,92' \
  -stroke none -fill black -font "$FONT" -pointsize 13 \
  -annotate +128+80 'высота h' -annotate +278+20 'ширина b' \
  -fill '#1f5fd0' -annotate +322+94 'арматура (2 ряда)' \
  $JPEG diagrams/section.jpg

echo "artwork written to $(pwd)"
