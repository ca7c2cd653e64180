#!/usr/bin/env bash
# Shows the crawl cycle as the saver blends it: colour x (1 - a/255) +
# desktop x a/255, over a checkerboard, a dark and a light desktop, at 2x.
# Also lays the smaller pictures out enlarged: preview, wringing strip,
# glyphs and icon.
# Usage: contact-sheet.sh [ASSETS_DIR] [CONTACT_SHEET_PNG] [EXTRAS_PNG]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
assets="${1:-$here/../../assets}"
out="${2:-$here/../../docs/contact-sheet.png}"
extras="${3:-$here/../../docs/art-extras.png}"
convert=/usr/bin/convert
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

size=1280x360
# The composite mask is white where the picture shows: the opposite of alpha.
"$convert" "$assets/alpha.bmp" -negate "$work/mask.png"

"$convert" -size 16x16 xc:'#c8c8c8' -fill '#f4f4f4' -draw 'rectangle 0,0 7,7 rectangle 8,8 15,15' \
  -write mpr:tile +delete -size "$size" tile:mpr:tile "$work/checker.png"
"$convert" -size "$size" gradient:'#23344d-#0b1320' -fill '#2e4a6e' -draw 'rectangle 40,30 520,250' \
  -fill '#16202e' -draw 'rectangle 700,90 1220,330' -fill '#3b6ea5' -draw 'rectangle 0,330 1280,360' "$work/dark.png"
"$convert" -size "$size" gradient:'#e9eef5-#c7d3e0' -fill '#ffffff' -draw 'rectangle 60,40 600,300' \
  -fill '#dbe4ee' -draw 'rectangle 60,40 600,64' -fill '#f7f3e8' -draw 'rectangle 760,120 1240,340' "$work/light.png"

# Cell borders, so each frame reads on its own.
grid=()
for x in 320 640 960; do grid+=(-draw "line $x,0 $x,359"); done
grid+=(-draw "line 0,180 1279,180")

rows=()
for bg in checker dark light; do
  "$convert" "$work/$bg.png" "$assets/color.bmp" "$work/mask.png" -composite \
    -stroke '#ff00ff80' "${grid[@]}" -filter point -resize 200% "$work/$bg-on.png"
  rows+=("$work/$bg-on.png")
done
"$convert" "${rows[@]}" -background '#808080' -splice 0x8 -append -strip \
  -define png:exclude-chunks=date,time "$out"
echo "wrote $out"

# The preview at 3x; the first half of the wringing loop at 2x; glyphs and
# icon pictures at 8x, each on grey so their edges show.
"$convert" "$assets/prev.bmp" -filter point -resize 300% "$work/prev.png"
"$convert" "$assets/anim.bmp" -crop 712x153+0+0 +repage -filter point -resize 200% "$work/anim.png"
glyphs=()
for i in 1 2 3 4; do glyphs+=("$assets/glyph$i.bmp"); done
"$convert" "${glyphs[@]}" -filter point -resize 800% -bordercolor '#808080' -border 8 +append "$work/glyphs.png"
"$convert" "$assets/wipora.ico[0]" -background '#808080' -alpha remove -filter point -resize 800% "$work/ico32.png"
"$convert" "$assets/wipora.ico[1]" -background '#808080' -alpha remove -filter point -resize 800% "$work/ico16.png"
"$convert" "$work/glyphs.png" "$work/ico32.png" "$work/ico16.png" -background '#808080' -gravity west -splice 8x0 -gravity center +append \
  "$work/small.png"
"$convert" "$work/prev.png" "$work/anim.png" "$work/small.png" -background '#808080' -gravity north -splice 0x8 -gravity west -append \
  -strip -define png:exclude-chunks=date,time "$extras"
echo "wrote $extras"
