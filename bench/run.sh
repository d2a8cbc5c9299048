#!/usr/bin/env bash
# Runs the benchmarks of a build and prints their figures and ratios: each
# reader against strtod on the same texts, generalText against
# snprintf("%.15G") with the same post-processing on the same values, and
# whole regime runs from twenty texts to six. Benchmarks in subfolders that
# bring their own run.sh run after these, with the same argument.
#
#   bash bench/run.sh [build-dir]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
bin="$build/bin/core_bench"
if [[ ! -x $bin ]]; then
  echo "bench/run.sh: $bin not found; build the release preset first (make bench)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Repetitions in random order, so that a burst of load elsewhere on the
# machine does not fall on one side of a comparison only; medians count.
"$bin" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 \
  --benchmark_out="$work/core.csv" --benchmark_out_format=csv \
  --benchmark_format=console --benchmark_color=false >"$work/console.txt" 2>"$work/context.txt"

echo
echo "Numeric core ($(basename "$build") build): median time per call of 9 interleaved runs"
grep -m1 '^Run on' "$work/context.txt" | sed 's/^/  /' || true
awk -F, '
  $1 == "name" { for (i = 1; i <= NF; i++) col[$i] = i; header = 1; next }
  header {
    name = $1; gsub(/"/, "", name)
    if (name !~ /_median$/) next
    sub(/^BM_/, "", name); sub(/_median$/, "", name)
    ns[name] = 1e9 / $col["items_per_second"]
  }
  function line(label, n) { printf "  %-40s %9.1f ns\n", label, ns[n] }
  function ratio(label, n, base, target) {
    r = ns[base] / ns[n]
    printf "  %-40s %9.1f ns  %5.2fx faster than %s (target %.1fx: %s)\n", label, ns[n], r,
           basename[base], target, (r >= target ? "met" : "MISSED")
  }
  function regime(label, n) {
    printf "  %-40s %9.1f ns  (target under 2000 ns: %s)\n", label, ns[n],
           (ns[n] < 2000 ? "met" : "MISSED")
  }
  END {
    basename["Strtod"] = "strtod"
    basename["SnprintfGeneral"] = "snprintf"
    basename["SnprintfGeneralComma"] = "snprintf"
    line("strtod (C library, C locale)", "Strtod")
    ratio("leadingValue", "LeadingValue", "Strtod", 2.5)
    ratio("strictValue, decimal point", "StrictValuePoint", "Strtod", 2.5)
    ratio("strictValue, decimal comma", "StrictValueComma", "Strtod", 2.5)
    line("snprintf %.15G + post-processing, point", "SnprintfGeneral")
    ratio("generalText, decimal point", "GeneralTextPoint", "SnprintfGeneral", 3)
    line("snprintf %.15G + post-processing, comma", "SnprintfGeneralComma")
    ratio("generalText, decimal comma", "GeneralTextComma", "SnprintfGeneralComma", 3)
    regime("regime run: Nominal, z3/z4, point", "RegimeNominal")
    regime("regime run: Regime I, z1/z2, point", "RegimeI")
    regime("regime run: Regime II, z1/z2, comma", "RegimeIIComma")
  }' "$work/core.csv"
echo "  (every figure: bash bench/run.sh; raw table: $bin --benchmark_filter=.)"

for extra in bench/*/run.sh; do
  [[ -f $extra ]] || continue
  echo
  bash "$extra" "$build"
done
