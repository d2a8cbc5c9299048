#!/usr/bin/env bash
# Prints the speed of the chart's model from chart_bench: from a run's texts
# to the nine runs, the chart, its layout and its SVG, as a front end does
# after each click, and each part alone. Target for the whole: far under the
# 2 ms a click may take to show the table and the chart, taken here as under
# 0.5 ms.
#
#   bash bench/chart/run.sh [build-dir]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
bin="$build/bin/chart_bench"
if [[ ! -x $bin ]]; then
  echo "bench/chart/run.sh: $bin not found; build the release preset first (make bench)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.1 \
  --benchmark_out="$work/chart.csv" --benchmark_out_format=csv \
  --benchmark_format=console --benchmark_color=false >"$work/console.txt" 2>"$work/context.txt"

echo "Chart model ($(basename "$build") build): median time of 9 interleaved runs"
awk -F, '
  $1 == "name" { header = 1; next }
  header {
    name = $1; gsub(/"/, "", name)
    if (name !~ /_median$/) next
    sub(/_median$/, "", name)
    scale = $5 == "ns" ? 1e-6 : $5 == "us" ? 1e-3 : $5 == "ms" ? 1 : 1e3
    ms[name] = $3 * scale
  }
  function line(label, n, target) {
    if (!(n in ms)) { printf "  %-50s  (not measured)\n", label; return }
    printf "  %-50s %8.3f ms", label, ms[n]
    if (target > 0) printf "  (target under %.1f ms: %s)", target, ms[n] < target ? "met" : "MISSED"
    printf "\n"
  }
  END {
    line("texts to table and SVG, 320 px, decimal point", "BM_ClickToChart/0/320", 0.5)
    line("texts to table and SVG, 800 px, decimal point", "BM_ClickToChart/0/800", 0.5)
    line("texts to table and SVG, 800 px, decimal comma", "BM_ClickToChart/1/800", 0.5)
    line("the nine runs", "BM_NineRuns/0", 0)
    line("the chart model", "BM_ChartModel/0", 0)
    line("the layout, 320 px", "BM_Layout/320", 0)
    line("the layout, 800 px", "BM_Layout/800", 0)
    line("the SVG", "BM_Svg", 0)
  }' "$work/chart.csv"
echo "  (raw table: $bin)"
