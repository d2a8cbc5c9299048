#!/usr/bin/env bash
# Prints the speed of drivecalc-report's work from report_bench: the task
# table of all 1,000 tasks and the regime table of all nine runs (three pairs
# by three regimes), each built alone and built and written as a table, CSV
# and JSON. Target: each in a small fraction of a second, taken here as under
# 100 ms.
#
#   bash bench/report/run.sh [build-dir]     (default build/release)
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
bench_setup report_bench "${1:-}"
bench_run report 0.1 --benchmark_report_aggregates_only=true

echo "drivecalc-report ($(basename "$build") build): median time of $bench_reps interleaved runs"
bench_medians "$work/report.csv" 46 9 <<'ROWS'
all 1,000 tasks, table built, decimal point|BM_TaskTableAll/0|100
all 1,000 tasks, table built, decimal comma|BM_TaskTableAll/1|100
all 1,000 tasks, written as a table|BM_TaskReportAll/0/0|100
all 1,000 tasks, written as CSV|BM_TaskReportAll/0/1|100
all 1,000 tasks, written as JSON|BM_TaskReportAll/0/2|100
all 9 regime runs, table built, decimal point|BM_RegimeTableAll/0|100
all 9 regime runs, table built, decimal comma|BM_RegimeTableAll/1|100
all 9 regime runs, written as a table|BM_RegimeReportAll/0/0|100
all 9 regime runs, written as CSV|BM_RegimeReportAll/0/1|100
all 9 regime runs, written as JSON|BM_RegimeReportAll/0/2|100
ROWS
echo "  (raw table: $bin)"
