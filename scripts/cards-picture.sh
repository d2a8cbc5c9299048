#!/usr/bin/env bash
# Renders the first page of task cards 000-029 under a decimal comma as a
# PNG, the picture of the cards in the README (docs/cards-page1.png).
#
#   scripts/cards-picture.sh PROGRAM OUTPUT.png
#
# PROGRAM is a built drivecalc-report; pdftoppm comes from poppler-utils.
set -euo pipefail
program=$1
output=$2
command -v pdftoppm >/dev/null ||
  { echo "cards-picture: pdftoppm is missing (apt-get install poppler-utils)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$program" cards 000-029 --locale ru_RU --output "$work/cards.pdf"
pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$work/cards.pdf" "$work/page"
mv "$work/page.png" "$output"
