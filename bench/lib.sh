# shellcheck shell=bash
# What the benchmark scripts share, sourced by bench/run.sh and the run.sh
# of a subfolder. Sourcing it moves to the top of the tree.
#
#   bench_setup PROGRAM [build-dir]   sets build (default build/release), bin
#       (the program in it) and work (a temporary folder removed at exit);
#       stops with a message when the program is not built.
#   bench_run NAME MIN_TIME [OPTION...]   runs $bin bench_reps times over,
#       interleaved, each benchmark for at least MIN_TIME seconds: its CSV in
#       $work/NAME.csv, its console table and standard error beside it.
#   bench_medians CSV LABEL_WIDTH FIGURE_WIDTH < ROWS   prints a line for
#       each row "label|benchmark name|target in ms" (the target may be
#       empty) of standard input: the median of the benchmark in ms, and
#       whether it is under the target.

bench_top=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
bench_script=$(realpath --relative-to="$bench_top" "${BASH_SOURCE[1]}")
cd "$bench_top" || exit 1

# Repetitions in random order, so that a burst of load elsewhere on the
# machine does not fall on one side of a comparison only.
bench_reps=9

bench_setup() {
  build=${2:-build/release}
  bin="$build/bin/$1"
  if [[ ! -x $bin ]]; then
    echo "$bench_script: $bin not found; build the release preset first (make bench)" >&2
    exit 1
  fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

bench_run() {
  local name=$1 min_time=$2
  shift 2
  "$bin" --benchmark_repetitions=$bench_reps --benchmark_enable_random_interleaving=true \
    --benchmark_min_time="$min_time" "$@" \
    --benchmark_out="$work/$name.csv" --benchmark_out_format=csv \
    --benchmark_format=console --benchmark_color=false >"$work/console.txt" 2>"$work/context.txt"
}

# The first columns of the CSV (name, iterations, real_time, cpu_time,
# time_unit) hold no commas; the quoted label after them may.
bench_medians() {
  awk -F, -v labelWidth="$2" -v figureWidth="$3" '
    NR == FNR { split($0, row, "|"); label[++rows] = row[1]; bm[rows] = row[2]; target[rows] = row[3]; next }
    $1 == "name" { header = 1; next }
    header {
      name = $1; gsub(/"/, "", name)
      if (name !~ /_median$/) next
      sub(/_median$/, "", name)
      scale = $5 == "ns" ? 1e-6 : $5 == "us" ? 1e-3 : $5 == "ms" ? 1 : 1e3
      ms[name] = $3 * scale
    }
    END {
      labelFormat = "  %-" labelWidth "s"
      for (i = 1; i <= rows; i++) {
        n = bm[i]
        if (!(n in ms)) { printf labelFormat "  (not measured)\n", label[i]; continue }
        printf labelFormat " %" figureWidth ".3f ms", label[i], ms[n]
        if (target[i] != "") {
          printf "  (target under %g ms: %s)", target[i], ms[n] < target[i] + 0 ? "met" : "MISSED"
        }
        printf "\n"
      }
    }' - "$1"
}
