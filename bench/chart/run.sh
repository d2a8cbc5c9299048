#!/usr/bin/env bash
# Prints the speed of the chart's model from chart_bench: from a run's texts
# to the nine runs, the chart, its layout and its SVG, as a front end does
# after each click, and each part alone. Target for the whole: far under the
# 2 ms a click may take to show the table and the chart, taken here as under
# 0.5 ms.
#
#   bash bench/chart/run.sh [build-dir]     (default build/release)
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
bench_setup chart_bench "${1:-}"
bench_run chart 0.1 --benchmark_report_aggregates_only=true

echo "Chart model ($(basename "$build") build): median time of $bench_reps interleaved runs"
bench_medians "$work/chart.csv" 50 8 <<'ROWS'
texts to table and SVG, 320 px, decimal point|BM_ClickToChart/0/320|0.5
texts to table and SVG, 800 px, decimal point|BM_ClickToChart/0/800|0.5
texts to table and SVG, 800 px, decimal comma|BM_ClickToChart/1/800|0.5
the nine runs|BM_NineRuns/0|
the chart model|BM_ChartModel/0|
the layout, 320 px|BM_Layout/320|
the layout, 800 px|BM_Layout/800|
the SVG|BM_Svg|
ROWS
echo "  (raw table: $bin)"
