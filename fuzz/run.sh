#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build (bin/fuzz_*) for a fixed time
# each, starting from the seeds in fuzz/seeds/<name> and keeping the growing
# corpus in a temporary folder. Fails on any crash, failed check or sanitizer
# report; the input that caused it is copied to <build-dir>/fuzz-artifacts.
#
#   bash fuzz/run.sh [build-dir] [seconds]     (defaults build/fuzz, 20)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/fuzz}
seconds=${2:-20}

shopt -s nullglob
targets=()
for bin in "$build"/bin/fuzz_*; do
  [[ -f $bin && -x $bin ]] && targets+=("$bin")
done
if ((${#targets[@]} == 0)); then
  echo "fuzz/run.sh: no fuzz targets in $build/bin; build the fuzz preset first (make fuzz)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for bin in "${targets[@]}"; do
  name=$(basename "$bin")
  corpus="$work/corpus-$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  if [[ -d $seeds ]]; then
    cp "$seeds"/* "$corpus"/
  fi
  log="$work/$name.log"
  if "$bin" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -artifact_prefix="$work/artifact-$name-" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "$name: ok, ${runs:-?} inputs in ${seconds} s, corpus of $(ls "$corpus" | wc -l)"
  else
    status=1
    echo "$name: FAILED" >&2
    tail -n 60 "$log" >&2
    artifacts=("$work"/artifact-"$name"-*)
    if ((${#artifacts[@]} > 0)); then
      mkdir -p "$build/fuzz-artifacts"
      cp "${artifacts[@]}" "$build/fuzz-artifacts/"
      echo "$name: failing input kept in $build/fuzz-artifacts" >&2
    fi
  fi
done
exit "$status"
