#!/usr/bin/env bash
# Saves a screenshot of a drivecalc window with its whole layout in view.
#
#   scripts/screenshot.sh PROGRAM OUTPUT.png
#
# Starts a virtual X server (xvfb-run, 1400 x 800), starts PROGRAM in it,
# waits for its window "Form1", widens the window to show every control
# (the window opens 809 px wide, the layout reaches 1265 px), and saves the
# window's part of the screen as a PNG with ImageMagick's import.
#
# With QT_SCALE_FACTOR set to a whole number N the program draws as on a
# screen of device pixel ratio N: the screen, the window and the screenshot
# are N times as wide and as high.
#
# The window is widened from outside, as a user would: with xdotool when it
# is installed, otherwise with drivecalc-xresize, built beside PROGRAM.
# Exits 77 (skipped) when xvfb-run, xwininfo, import or a resizing tool is
# missing, so that the test that runs it counts as skipped there.
set -euo pipefail

# The part that runs inside the virtual X server.
inside() {
  local program=$1 output=$2 width=$3 height=$4
  shift 4
  local resize=("$@")
  local folder
  folder=$(mktemp -d)
  (cd "$folder" && exec "$program") &
  app_pid=$!
  app_folder=$folder
  trap 'kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; rm -rf "$app_folder"' EXIT

  local window=""
  for _ in $(seq 1 100); do
    window=$(xwininfo -name Form1 2>/dev/null | awk '/Window id:/ {print $4}') || true
    if [ -n "$window" ] && xwininfo -id "$window" | grep -q "IsViewable"; then
      break
    fi
    window=""
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "the window Form1 did not appear" >&2
    return 1
  fi

  "${resize[@]}" "$window" "$width" "$height"
  for _ in $(seq 1 50); do
    if xwininfo -id "$window" | grep -q "Width: $width"; then
      break
    fi
    sleep 0.1
  done
  sleep 1  # let the window repaint at its new size

  local x y
  x=$(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {print $4}')
  y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y:/ {print $4}')
  import -window root -crop "${width}x${height}+${x}+${y}" +repage "$output"
  local saved
  saved=$(identify -format '%wx%h' "$output")
  if [ "$saved" != "${width}x${height}" ]; then
    echo "the screenshot is $saved, not ${width}x${height}" >&2
    return 1
  fi
  echo "saved $output"
}

if [ "${1:-}" = "--inside" ]; then
  shift
  inside "$@"
  exit
fi

if [ $# -ne 2 ]; then
  echo "usage: $0 PROGRAM OUTPUT.png" >&2
  exit 2
fi
program=$(realpath "$1")
output=$(realpath -m "$2")
scale=${QT_SCALE_FACTOR:-1}
if ! [[ $scale =~ ^[1-9][0-9]*$ ]]; then
  echo "QT_SCALE_FACTOR must be a whole number for a screenshot, not \"$scale\"" >&2
  exit 2
fi
width=$((1290 * scale))
height=$((620 * scale))

for tool in xvfb-run xwininfo import identify; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed: no screenshot"
    exit 77
  fi
done
if command -v xdotool >/dev/null; then
  resize=(xdotool windowsize)
elif [ -x "$(dirname "$program")/drivecalc-xresize" ]; then
  resize=("$(dirname "$program")/drivecalc-xresize")
else
  echo "neither xdotool nor drivecalc-xresize is at hand: no screenshot"
  exit 77
fi
if [ ! -x "$program" ]; then
  echo "no program at $program" >&2
  exit 1
fi

# The program draws on the X server, whatever platform the caller set.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 $((1400 * scale))x$((800 * scale))x24" \
  "$(realpath "$0")" --inside "$program" "$output" "$width" "$height" "${resize[@]}" </dev/null
