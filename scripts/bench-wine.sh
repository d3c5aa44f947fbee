#!/bin/sh
# The benchmarks that run under Wine: builds the Windows tree's program and benchmark programs,
# then runs them on a private Xvfb in the end-to-end suite's Wine prefix, leaving Google
# Benchmark's JSON in RESULTS_DIR (see tests/bench/wine_bench.py).
#   bench-wine.sh BUILD_DIR RESULTS_DIR [JOBS]
set -eu
b=$1; out=$2; jobs=${3:-2}
src=$(cd "$(dirname "$0")/.." && pwd)
win="$b/win"

"$src/scripts/configure.sh" win "$b"
cmake --build "$win" -j"$jobs" --target Vellora2 bench_wine_screens bench_StartupTimer \
  bench_BareWindow bench_BareInput >/dev/null
mkdir -p "$out"
# The X client that sends input through XTest and reads the screen back: a native program.
"$src/scripts/install-deps.sh" bench
timer="$b/bench/PixelTimer"
mkdir -p "$b/bench"
clang -O2 -Wall -o "$timer" "$src/tests/bench/x/PixelTimer.c" -lXtst -lX11 || timer=""
VELLORA_EXE="$win/Vellora2.exe" VELLORA_ASSET_DIR="$b/assets" WINE_RUN="$win/wine-run.sh" \
  BENCH_WIN_DIR="$win/tests/bench" E2E_WORK="$win/bench-work" PIXEL_TIMER="$timer" \
  "$src/scripts/python.sh" "$src/tests/bench/wine_bench.py" "$out"
