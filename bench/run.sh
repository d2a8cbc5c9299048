#!/usr/bin/env bash
# Runs the benchmarks of a build and prints their figures and ratios: each
# reader against strtod on the same texts, generalText against
# snprintf("%.15G") with the same post-processing on the same values, and
# whole regime runs from the field texts to the six results. Benchmarks in
# subfolders that bring their own run.sh run after these, with the same argument.
#
#   bash bench/run.sh [build-dir]     (default build/release)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_setup core_bench "${1:-}"

# For each benchmark the median and the best of the repetitions count; the
# ratios are of medians (and, in brackets, of bests), the targets judged on
# medians.
bench_run core 0.2

echo
echo "Numeric core ($(basename "$build") build): time per call, median and best of $bench_reps interleaved runs"
grep -m1 '^Run on' "$work/context.txt" | sed 's/^/  /' || true
awk -F, '
  $1 == "name" { for (i = 1; i <= NF; i++) col[$i] = i; header = 1; next }
  header {
    name = $1; gsub(/"/, "", name)
    if (name ~ /_(mean|median|stddev|cv)$/) next
    sub(/^BM_/, "", name)
    times[name, ++count[name]] = 1e9 / $col["items_per_second"]
  }
  function sortTimes(name,   i, j, t, n) {
    n = count[name]
    for (i = 1; i <= n; i++) sorted[i] = times[name, i]
    for (i = 2; i <= n; i++) {
      t = sorted[i]
      for (j = i - 1; j >= 1 && sorted[j] > t; j--) sorted[j + 1] = sorted[j]
      sorted[j + 1] = t
    }
    best[name] = sorted[1]
    median[name] = n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
  }
  function figures(label, n) { printf "  %-38s %8.1f ns %8.1f ns", label, median[n], best[n] }
  function line(label, n) { figures(label, n); printf "\n" }
  function ratio(label, n, base, target,   r) {
    r = median[base] / median[n]
    figures(label, n)
    printf "  %5.2fx (%5.2fx) vs %s, target %.1fx: %s\n", r, best[base] / best[n], shown[base],
           target, (r >= target ? "met" : "MISSED")
  }
  function regime(label, n) {
    figures(label, n)
    printf "  target under 2000 ns: %s\n", (median[n] < 2000 ? "met" : "MISSED")
  }
  END {
    for (name in count) sortTimes(name)
    shown["Strtod"] = "strtod"
    shown["SnprintfGeneral"] = "snprintf"
    shown["SnprintfGeneralComma"] = "snprintf"
    printf "  %-38s %11s %11s\n", "", "median", "best"
    line("strtod (C library, C locale)", "Strtod")
    ratio("leadingValue", "LeadingValue", "Strtod", 1)
    ratio("strictValue, decimal point", "StrictValuePoint", "Strtod", 1)
    ratio("strictValue, decimal comma", "StrictValueComma", "Strtod", 1)
    line("snprintf %.15G + post-processing, point", "SnprintfGeneral")
    ratio("generalText, decimal point", "GeneralTextPoint", "SnprintfGeneral", 1)
    line("snprintf %.15G + post-processing, comma", "SnprintfGeneralComma")
    ratio("generalText, decimal comma", "GeneralTextComma", "SnprintfGeneralComma", 1)
    regime("regime run: Nominal, z3/z4, point", "RegimeNominal")
    regime("regime run: Regime I, z1/z2, point", "RegimeI")
    regime("regime run: Regime II, z1/z2, comma", "RegimeIIComma")
  }' "$work/core.csv"

status=0
for extra in bench/*/run.sh; do
  [[ -f $extra ]] || continue
  echo
  bash "$extra" "$build" || status=1
done
exit "$status"
