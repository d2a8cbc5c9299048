#!/usr/bin/env bash
# Prints the speed of drivecalc-report's work from report_bench: the task
# table of all 1,000 tasks and the regime table of all nine runs (three pairs
# by three regimes), each built alone and built and written as a table, CSV
# and JSON. Target: each in a small fraction of a second, taken here as under
# 100 ms.
#
#   bash bench/report/run.sh [build-dir]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
bin="$build/bin/report_bench"
if [[ ! -x $bin ]]; then
  echo "bench/report/run.sh: $bin not found; build the release preset first (make bench)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.1 \
  --benchmark_out="$work/report.csv" --benchmark_out_format=csv \
  --benchmark_format=console --benchmark_color=false >"$work/console.txt" 2>"$work/context.txt"

echo "drivecalc-report ($(basename "$build") build): median time of 9 interleaved runs"
# The first columns of the CSV (name, iterations, real_time, cpu_time,
# time_unit) hold no commas; the quoted label after them may.
awk -F, '
  $1 == "name" { header = 1; next }
  header {
    name = $1; gsub(/"/, "", name)
    if (name !~ /_median$/) next
    sub(/_median$/, "", name)
    scale = $5 == "ns" ? 1e-6 : $5 == "us" ? 1e-3 : $5 == "ms" ? 1 : 1e3
    ms[name] = $3 * scale
  }
  function line(label, n) {
    if (!(n in ms)) { printf "  %-46s  (not measured)\n", label; return }
    ok = ms[n] < 100
    printf "  %-46s %9.3f ms  (target under 100 ms: %s)\n", label, ms[n], ok ? "met" : "MISSED"
  }
  END {
    line("all 1,000 tasks, table built, decimal point", "BM_TaskTableAll/0")
    line("all 1,000 tasks, table built, decimal comma", "BM_TaskTableAll/1")
    line("all 1,000 tasks, written as a table", "BM_TaskReportAll/0/0")
    line("all 1,000 tasks, written as CSV", "BM_TaskReportAll/0/1")
    line("all 1,000 tasks, written as JSON", "BM_TaskReportAll/0/2")
    line("all 9 regime runs, table built, decimal point", "BM_RegimeTableAll/0")
    line("all 9 regime runs, table built, decimal comma", "BM_RegimeTableAll/1")
    line("all 9 regime runs, written as a table", "BM_RegimeReportAll/0/0")
    line("all 9 regime runs, written as CSV", "BM_RegimeReportAll/0/1")
    line("all 9 regime runs, written as JSON", "BM_RegimeReportAll/0/2")
  }' "$work/report.csv"
echo "  (raw table: $bin)"
