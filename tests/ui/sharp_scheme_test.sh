#!/usr/bin/env bash
# The stored scheme as a real X server shows it on a screen of device pixel
# ratio 2: inside its box (logical 472,24, border 2 px) the screenshot holds
# the pixels of assets/scheme@2x.png exactly, neither scaled up from the
# smaller picture nor smoothed.
#
#   tests/ui/sharp_scheme_test.sh PROGRAM SCREENSHOT.png
#
# Exits 77 (skipped) when scripts/screenshot.sh cannot take a screenshot here.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=$1
screenshot=$2

status=0
QT_SCALE_FACTOR=2 "$root/scripts/screenshot.sh" "$program" "$screenshot" || status=$?
if [ "$status" -ne 0 ]; then
  exit "$status"
fi
for tool in convert compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed: no comparison"
    exit 77
  fi
done

# Contents of the box in device pixels: (472 + 2) * 2, (24 + 2) * 2.
differing=$(convert "$screenshot" -crop 1156x604+948+52 +repage -colorspace Gray png:- |
  compare -metric AE png:- "$root/assets/scheme@2x.png" null: 2>&1) || true
if [ "$differing" != 0 ]; then
  echo "the scheme on the screen differs from scheme@2x.png in $differing pixels" >&2
  exit 1
fi
echo "the scheme is shown at 1156 x 604 device pixels, pixel for pixel"
