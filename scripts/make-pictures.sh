#!/usr/bin/env bash
# Makes drivecalc's raster pictures from their SVG sources:
#   assets/scheme.png, scheme@2x.png       the stored scheme (z3/z4 in mesh)
#   assets/scheme.pgm                      its 1x pixels, uncompressed
#   assets/pairs/z12.jpg, z34.jpg, z56.jpg the sample pair pictures
#   assets/icons/scalable/drivecalc-X.svg  the program icons, X each edition's letter
#   assets/icons/32x32/drivecalc-X.png
#   assets/icons/16x16/drivecalc-X.png
#   assets/icons/192x192/drivecalc-X.png   and 512x512: the browser edition's
#                                          home-screen icons
# The stored scheme is an 8-bit grey PNG of 578 x 302 px and one of twice that
# size for screens of device pixel ratio 2; the build compiles them into the
# programs as a Qt resource (assets/CMakeLists.txt), the 1x one as the raw
# pixels of scheme.pgm. The JPEGs are baseline JFIF files,
# three colour components, 8 bits, 578 x 302 px. The results are committed; run this script again after
# changing a source. It needs only Debian packages: librsvg2-bin
# (rsvg-convert), imagemagick (convert) and fonts-dejavu-core (the lettering).
# Running it twice gives the same bytes.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
assets=$root/assets

for tool in rsvg-convert convert fc-match; do
  if ! command -v "$tool" >/dev/null; then
    echo "make-pictures: $tool is missing (apt-get install librsvg2-bin imagemagick fontconfig)" >&2
    exit 1
  fi
done
# The lettering of the scheme is set in DejaVu Sans; a substitute font would
# change the pictures silently.
if [ "$(fc-match -f '%{family[0]}' 'DejaVu Sans')" != "DejaVu Sans" ]; then
  echo "make-pictures: the font DejaVu Sans is missing (apt-get install fonts-dejavu-core)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

width=578
height=302

# svg_to_jpeg SOURCE.svg TARGET.jpg
svg_to_jpeg() {
  rsvg-convert --width "$width" --height "$height" --background-color white \
    --format png --output "$work/render.png" "$1"
  # -type TrueColor keeps three components although the drawing is grey;
  # -sampling-factor 1x1 keeps the thin lines sharp in every component.
  convert "$work/render.png" -alpha remove -alpha off -colorspace sRGB \
    -type TrueColor -depth 8 -strip -interlace none -sampling-factor 1x1 \
    -quality 92 -units PixelsPerInch -density 96 "JPEG:$2"
}

# svg_to_grey_png SOURCE.svg TARGET.png SCALE
svg_to_grey_png() {
  rsvg-convert --width $((width * $3)) --height $((height * $3)) --background-color white \
    --format png --output "$work/render.png" "$1"
  # A black drawing on white renders with equal red, green and blue, so the
  # red channel is the whole picture.
  if [ "$(convert "$work/render.png" -format '%[type]' info:)" != Grayscale ]; then
    echo "make-pictures: $1 is not drawn in black and grey on white" >&2
    exit 1
  fi
  convert "$work/render.png" -alpha remove -alpha off -channel R -separate +channel \
    -depth 8 -strip -define png:color-type=0 -define png:bit-depth=8 "PNG:$2"
}

# The stored scheme, at 1x and 2x, and the 1x pixels as they are (binary
# PGM), which the programs show without decoding.
svg_to_grey_png "$assets/scheme.svg" "$assets/scheme.png" 1
svg_to_grey_png "$assets/scheme.svg" "$assets/scheme@2x.png" 2
convert "$assets/scheme.png" -depth 8 "PGM:$assets/scheme.pgm"

# The pair pictures: the scheme with the sliding block of the input shaft
# moved so that the named pair is in mesh.
mkdir -p "$assets/pairs"
block='id="gear-block" transform="translate(0,0)"'
if [ "$(grep -c -F "$block" "$assets/scheme.svg")" != 1 ]; then
  echo "make-pictures: scheme.svg must hold the group $block exactly once" >&2
  exit 1
fi
for pair in 12:-20 34:0 56:20; do
  name=${pair%%:*}
  shift_x=${pair##*:}
  sed "s/$block/id=\"gear-block\" transform=\"translate($shift_x,0)\"/" \
    "$assets/scheme.svg" >"$work/z$name.svg"
  svg_to_jpeg "$work/z$name.svg" "$assets/pairs/z$name.jpg"
done

# The icons. The letters are stroke paths on a 32-unit grid for the scalable
# icon, and outlines on the pixel grid for the 16-pixel one.
declare -A letter32=(
  [a]="M 20.5 12 V 21 M 11.5 16.5 A 4.5 4.5 0 1 0 20.5 16.5 A 4.5 4.5 0 1 0 11.5 16.5"
  [b]="M 11.5 8.5 V 23 M 11.5 18.5 A 4.5 4.5 0 1 0 20.5 18.5 A 4.5 4.5 0 1 0 11.5 18.5"
  [c]="M 20.04 12.46 A 5 5 0 1 0 20.04 19.54"
  [d]="M 20.5 8.5 V 23 M 11.5 18.5 A 4.5 4.5 0 1 0 20.5 18.5 A 4.5 4.5 0 1 0 11.5 18.5"
)
declare -A letter16=(
  [a]="M 6 5 H 11 V 12 H 6 V 11 H 5 V 6 H 6 Z M 7 7 V 10 H 9 V 7 Z"
  [b]="M 5 3 H 7 V 5 H 10 V 6 H 11 V 11 H 10 V 12 H 5 Z M 7 7 V 10 H 9 V 7 Z"
  [c]="M 6 5 H 11 V 7 H 7 V 10 H 11 V 12 H 6 V 11 H 5 V 6 H 6 Z"
  [d]="M 11 3 H 9 V 5 H 6 V 6 H 5 V 11 H 6 V 12 H 11 Z M 9 7 V 10 H 7 V 7 Z"
)
# The editions' letters, from their table; each needs its letter drawn above.
letters=$(sed -n 's/^drivecalc_edition(\([a-z]\) .*/\1/p' "$root/cmake/editions.cmake")
for x in $letters; do
  if [ -z "${letter32[$x]:-}" ] || [ -z "${letter16[$x]:-}" ]; then
    echo "make-pictures: the letter $x of an edition is not drawn here" >&2
    exit 1
  fi
done
mkdir -p "$assets/icons/scalable" "$assets/icons/32x32" "$assets/icons/16x16" \
  "$assets/icons/192x192" "$assets/icons/512x512"
for x in $letters; do
  icon=drivecalc-$x
  # The template's own comment gives way to a note on where the copy comes from.
  sed -e "/^<!--\$/,/^-->\$/c <!-- Icon of $icon; made by scripts/make-pictures.sh from icons/drivecalc.svg.in. -->" \
    -e "s|@LETTER@|${letter32[$x]}|" -e "s|@NAME@|$icon|" \
    "$assets/icons/drivecalc.svg.in" >"$assets/icons/scalable/$icon.svg"
  rsvg-convert --width 32 --height 32 --format png \
    --output "$assets/icons/32x32/$icon.png" "$assets/icons/scalable/$icon.svg"
  # The home-screen icons as palette PNGs with alpha: a few dozen colours,
  # a third of the bytes.
  for size in 192 512; do
    rsvg-convert --width $size --height $size --format png \
      --output "$work/$icon-$size.png" "$assets/icons/scalable/$icon.svg"
    convert "$work/$icon-$size.png" -strip +dither -colors 255 "PNG8:$assets/icons/${size}x$size/$icon.png"
  done
  sed -e "/^<!--\$/,/^-->\$/d" -e "s|@LETTER@|${letter16[$x]}|" \
    "$assets/icons/drivecalc-16.svg.in" >"$work/$icon-16.svg"
  rsvg-convert --width 16 --height 16 --format png \
    --output "$assets/icons/16x16/$icon.png" "$work/$icon-16.svg"
done

echo "make-pictures: pictures written under assets/"
