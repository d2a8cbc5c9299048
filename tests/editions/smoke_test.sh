#!/usr/bin/env bash
# Starts each edition's executable under a real X server, waits for its window
# "Form1", checks its starting client size, closes it like the close button
# does and expects the program to end with status 0.
#   smoke_test.sh CLOSER EXECUTABLE...
set -u
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipping"
  exit 77
fi
closer=$1
shift
# The programs draw on the X server, whatever platform the caller set.
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1400x900x24" bash -c '
  closer=$1; shift
  status=0
  for exe in "$@"; do
    name=$(basename "$exe")
    "$exe" </dev/null &
    pid=$!
    size=$("$closer" Form1 20) || { echo "$name: no window"; kill "$pid" 2>/dev/null; status=1; continue; }
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
      echo "$name: still running after its window was closed"; kill -9 "$pid"; status=1; continue
    fi
    wait "$pid"; code=$?
    if [ "$code" -ne 0 ]; then echo "$name: exit status $code"; status=1; fi
    if [ "$size" != "809x638" ]; then echo "$name: client area $size, expected 809x638"; status=1; fi
    echo "$name: window $size, closed, exit $code"
  done
  exit $status
' smoke "$closer" "$@"
