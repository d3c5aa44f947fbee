#!/bin/sh
# Builds the benchmarks in a release tree of their own (not the sanitizer build), runs every
# suite once and prints one table: each figure as a ratio to its baseline from the same run,
# repetition by repetition, with min / median / max.
#   bench.sh BUILD_DIR [JOBS]      VELLORA_BENCH_REPETITIONS (default 12) sets the repetitions
#
# A suite is anything that leaves Google Benchmark's JSON in the results folder: first the
# native suites (tests/bench/bench_*.cpp), then every scripts/bench-*.sh, called as
# `sh bench-NAME.sh BUILD_DIR RESULTS_DIR`. A figure's label names its baseline and its goal,
# parts separated by ";": "vs NAME" (a benchmark of any suite), "goal 1.25x" (for the median
# ratio) or "goal 8ms" (for the median time). bench_table.py explains the table.
set -eu
b=$1; jobs=${2:-2}; reps=${VELLORA_BENCH_REPETITIONS:-12}
src=$(cd "$(dirname "$0")/.." && pwd)
tree="$b/bench"; out="$tree/results"

"$src/scripts/configure.sh" bench "$b"
cmake --build "$tree" -j"$jobs" --target benchmarks >/dev/null
rm -rf "$out"; mkdir -p "$out"

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for exe in "$tree"/bench_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  echo "== $name" >&2
  # Interleaved repetitions, so that a figure and its baseline see the same moments of load.
  "$exe" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
    --benchmark_min_time=0.05 --benchmark_out="$out/$name.json" --benchmark_out_format=json \
    >"$out/$name.log" 2>&1 || echo "$name failed: see $out/$name.log" >&2
done
for suite in "$src"/scripts/bench-*.sh; do
  [ -f "$suite" ] || continue
  echo "== $(basename "$suite")" >&2
  sh "$suite" "$b" "$out"
done
echo "load average before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"
/usr/bin/python3 "$src/scripts/bench_table.py" "$out"
