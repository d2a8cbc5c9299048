#!/usr/bin/env bash
# Start-up, memory and Click figures of the window, measured under Xvfb side
# by side with an empty Qt Widgets window built in the same build:
#   - each edition's real executable and the baseline (and, for reference,
#     the baseline with one label) started by startup_probe, STARTUP_RUNS
#     times each (default 20), interleaved: the median time from the fork to
#     the first drawing of the whole window "Form1" that reaches the X
#     server, and the median peak resident memory (VmHWM) at that moment and
#     0.3 s later (the peak after start, which the target is about);
#   - click_bench: one Click of each regime button with each pair chosen,
#     through the real widgets of drivecalc-d, median of 9 interleaved runs;
#     and the same Click with the companion window open, to its table of
#     the nine runs and its chart repainted.
# Each program's time and peak RSS are given as ratios to both references,
# the empty window and the window with one label (the floor for any window
# that draws text). Targets: drivecalc-d shown and painted within 1.2x the
# one-label window's time and its peak RSS within 1.05x the one-label
# window's; against the empty window, 1.3x and 1.15x; a regime Click handled
# in under 1 ms; with the companion window open, a Click to its table and
# chart drawn in at most 2 ms.
#
#   bash bench/gui/run.sh [build-dir]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
bin="$(cd "$build" && pwd)/bin"
runs=${STARTUP_RUNS:-20}

for program in startup_probe empty_window label_window click_bench \
  drivecalc-a drivecalc-b drivecalc-c drivecalc-d; do
  if [[ ! -x $bin/$program ]]; then
    echo "bench/gui/run.sh: $bin/$program not found; build the release preset first (make bench)" >&2
    exit 1
  fi
done
if ! command -v xvfb-run >/dev/null; then
  echo "bench/gui/run.sh: xvfb-run is not installed (Debian package xvfb)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A virtual X server of its own for each part; the programs get the user's
# environment otherwise, as when started from a desktop.
xvfb() {
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1400x900x24" "$@" </dev/null
}

if ! xvfb "$bin/startup_probe" --runs "$runs" \
  empty="$bin/empty_window" label="$bin/label_window" \
  a="$bin/drivecalc-a" b="$bin/drivecalc-b" c="$bin/drivecalc-c" d="$bin/drivecalc-d" \
  >"$work/startup.txt" 2>"$work/startup.err"; then
  cat "$work/startup.err" >&2
  exit 1
fi

echo "Window start-up and memory ($(basename "$build") build, Xvfb): median of $runs interleaved starts"
echo "  from the fork to the window created, mapped and first drawn whole as the X server sees it;"
echo "  peak RSS (VmHWM) at the first drawing and 0.3 s later"
awk '
  $1 == "median" {
    created[$2] = $4; mapped[$2] = $5; painted[$2] = $6; atPaint[$2] = $7; hwm[$2] = $8
    fastest[$2] = $9; slowest[$2] = $10
  }
  function row(label, n) {
    printf "  %-27s %7.1f %7.1f %8.1f ms  %6.1f..%-8.1f %10.1f %9.1f MiB  %5.2fx %5.2fx  %5.2fx %5.2fx\n",
           label, created[n], mapped[n], painted[n], fastest[n], slowest[n], atPaint[n] / 1024,
           hwm[n] / 1024, painted[n] / painted["empty"], hwm[n] / hwm["empty"],
           painted[n] / painted["label"], hwm[n] / hwm["label"]
  }
  function target(what, ratio, limit, reference) {
    printf "  %s within %.2fx the %s'"'"'s: %.2fx, %s\n", what, limit, reference, ratio,
           ratio <= limit ? "met" : "MISSED"
  }
  END {
    printf "  %-27s %7s %7s %8s     %-16s %10s %13s  %13s  %13s\n", "", "created", "mapped",
           "painted", "fastest..slowest", "RSS paint", "0.3 s later", "vs empty", "vs one label"
    printf "  %-27s %7s %7s %8s     %-16s %10s %13s  %6s %6s  %6s %6s\n", "", "", "", "", "", "",
           "", "time", "RSS", "time", "RSS"
    row("empty Qt window (baseline)", "empty")
    row("window with one label", "label")
    row("drivecalc-a", "a")
    row("drivecalc-b", "b")
    row("drivecalc-c", "c")
    row("drivecalc-d", "d")
    target("drivecalc-d shown and painted", painted["d"] / painted["label"], 1.2,
           "one-label window")
    target("drivecalc-d peak RSS", hwm["d"] / hwm["label"], 1.05, "one-label window")
    target("drivecalc-d shown and painted", painted["d"] / painted["empty"], 1.3, "empty window")
    target("drivecalc-d peak RSS", hwm["d"] / hwm["empty"], 1.15, "empty window")
  }' "$work/startup.txt"
echo "  (one line per start: $bin/startup_probe --runs N LABEL=PROGRAM... under xvfb-run)"

# drivecalc-d shows the sample pair pictures when its options are chosen.
if ! (cd assets/pairs && xvfb "$bin/click_bench" --benchmark_repetitions=9 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.05 --benchmark_out="$work/click.csv" --benchmark_out_format=csv \
  --benchmark_format=console --benchmark_color=false >"$work/click.txt" 2>"$work/click.err"); then
  cat "$work/click.err" "$work/click.txt" >&2
  exit 1
fi

echo
echo "Regime Click through the real widgets of drivecalc-d: median of 9 interleaved runs"
echo "  (mouse press and release on the button, its handler writing the six results;"
echo "  \"and repainted\" adds the event-loop pass that draws the new texts)"
awk -F, '
  $1 == "name" { header = 1; next }
  header {
    name = $1; gsub(/"/, "", name)
    if (name !~ /_median$/) next
    if (name ~ /^BM_ClickToRunsDrawn/) next
    if (match(name, /regime:[0-9]+\/pair:[0-9]+\/repaint:[0-9]+/) == 0) next
    split(substr(name, RSTART, RLENGTH), part, /[:\/]/)
    scale = $5 == "ns" ? 1e-3 : $5 == "us" ? 1 : $5 == "ms" ? 1e3 : 1e6
    us[part[2], part[4], part[6]] = $3 * scale
    if (part[6] == 0 && $3 * scale > slowest) slowest = $3 * scale
    seen = 1
  }
  END {
    if (!seen) { print "  no Click figures were measured"; exit 1 }
    regime[0] = "Nominal regime"; regime[1] = "Regime I"; regime[2] = "Regime II"
    for (repaint = 0; repaint <= 1; ++repaint) {
      printf "  %-30s %9s %9s %9s\n", repaint ? "handled and repainted" : "handled", "z1/z2",
             "z3/z4", "z5/z6"
      for (r = 0; r <= 2; ++r)
        printf "    %-28s %6.0f us %6.0f us %6.0f us\n", regime[r], us[r, 0, repaint],
               us[r, 1, repaint], us[r, 2, repaint]
    }
    printf "  slowest Click handled: %.3f ms (target under 1 ms: %s)\n", slowest / 1000,
           slowest < 1000 ? "met" : "MISSED"
  }' "$work/click.csv"

echo
echo "Click to the companion window's table and chart drawn (drivecalc-d): median of 9 runs"
awk -F, '
  $1 == "name" { header = 1; next }
  header {
    name = $1; gsub(/"/, "", name)
    if (name !~ /^BM_ClickToRunsDrawn/ || name !~ /_median$/) next
    scale = $5 == "ns" ? 1e-3 : $5 == "us" ? 1 : $5 == "ms" ? 1e3 : 1e6
    if ($3 * scale > slowest) slowest = $3 * scale
    seen = 1
  }
  END {
    if (!seen) { print "  no figures were measured"; exit 1 }
    printf "  slowest: %.3f ms (target at most 2 ms: %s)\n", slowest / 1000,
           slowest <= 2000 ? "met" : "MISSED"
  }' "$work/click.csv"
echo "  (raw table: cd assets/pairs && xvfb-run $bin/click_bench)"
