#!/bin/sh
# Runs every libFuzzer target of the native build for a bounded time each, several at once (at
# most half the cores), from the checked-in seeds and past crashes in tests/fuzz/ and from what
# earlier runs found; then prints executions and coverage per target.
#   fuzz.sh BUILD_DIR SOURCE_DIR SECONDS [JOBS] [RUNS] [target...]
# RUNS, when not 0, also ends a target after that many executions. Everything a run writes is
# under BUILD_DIR/fuzz/: corpus/<target>/ grows from run to run, crashes/<target>/ gets every
# input that crashed, hung or leaked, logs/<target>.log is libFuzzer's own output.
# Exit status 1 when any target found something.
set -u

if [ "${1:-}" = "--one" ]; then
  # One target, run by the pool below: fuzz.sh --one BUILD_DIR SOURCE_DIR SECONDS RUNS NAME
  b=$2 src=$3 secs=$4 runs=$5 name=$6
  short=${name#fuzz_}
  out=$b/fuzz
  mkdir -p "$out/corpus/$short" "$out/crashes/$short" "$out/logs"
  set -- -max_total_time="$secs" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$short/"
  [ "$runs" = 0 ] || set -- "$@" -runs="$runs"
  [ -f "$src/tests/fuzz/$short.dict" ] && set -- "$@" -dict="$src/tests/fuzz/$short.dict"
  # A target's own flags, one a line.
  if [ -f "$src/tests/fuzz/$short.options" ]; then
    for flag in $(grep -v '^#' "$src/tests/fuzz/$short.options"); do set -- "$@" "$flag"; done
  fi
  set -- "$@" "$out/corpus/$short"
  for d in corpus crashes; do
    [ -d "$src/tests/fuzz/$d/$short" ] && set -- "$@" "$src/tests/fuzz/$d/$short"
  done
  t0=$(date +%s)
  "$b/native/$name" "$@" >"$out/logs/$short.log" 2>&1
  echo "$? $(($(date +%s) - t0))" >"$out/logs/$short.result"
  exit 0
fi

b=$1 src=$2 secs=$3
jobs=${4:-0}
runs=${5:-0}
shift 3
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift

half=$(($(nproc) / 2))
[ "$half" -ge 1 ] || half=1
if [ "$jobs" -le 0 ] || [ "$jobs" -gt "$half" ]; then jobs=$half; fi

if [ $# -eq 0 ]; then
  for f in "$src"/tests/fuzz/fuzz_*.cpp; do
    n=$(basename "$f" .cpp)
    set -- "$@" "$n"
  done
fi
for n; do
  if [ ! -x "$b/native/$n" ]; then
    echo "fuzz: $b/native/$n is not built (the native build needs clang)" >&2
    exit 2
  fi
  rm -f "$b/fuzz/logs/${n#fuzz_}.result"
done

out=$b/fuzz
echo "== fuzzing $# targets for $secs s each, $jobs at a time; crashes go to $out/crashes/<target>/"
printf '%s\n' "$@" | xargs -P "$jobs" -I{} "$0" --one "$b" "$src" "$secs" "$runs" {}

# The last status line of a run: "#N DONE cov: C ft: F corp: U/S ..." (or the last pulse).
field() { sed -n "s/.* $1: \([0-9][0-9]*\).*/\1/p" | tail -n 1; }
stat() { sed -n "s/^stat::$1: *\([0-9][0-9]*\).*/\1/p" "$2" | tail -n 1; }

rc=0
printf '%-12s %8s %12s %9s %6s %7s %7s  %s\n' target seconds executions "exec/s" cov features corpus result
for n; do
  short=${n#fuzz_}
  log=$out/logs/$short.log
  set -- $(cat "$out/logs/$short.result" 2>/dev/null || echo "1 0")
  status=$1 took=$2
  execs=$(stat number_of_executed_units "$log")
  speed=$(stat average_exec_per_sec "$log")
  cov=$(grep -E '^#[0-9]+' "$log" | field cov)
  ft=$(grep -E '^#[0-9]+' "$log" | field ft)
  corp=$(grep -E '^#[0-9]+' "$log" | sed -n 's/.* corp: \([0-9][0-9]*\)\/.*/\1/p' | tail -n 1)
  if [ "$status" = 0 ]; then
    result=clean
  else
    found=$(sed -n 's/.*Test unit written to \(.*\)/\1/p' "$log" | tail -n 1)
    result="FOUND: ${found:-see $log}"
    rc=1
  fi
  printf '%-12s %8s %12s %9s %6s %7s %7s  %s\n' "$short" "$took" "${execs:-?}" "${speed:-?}" \
    "${cov:-?}" "${ft:-?}" "${corp:-?}" "$result"
done
if [ "$rc" != 0 ]; then
  echo "Inputs that crashed, hung or leaked are in $out/crashes/<target>/; once mended, copy each"
  echo "into tests/fuzz/crashes/<target>/ so that every test run replays it."
fi
exit $rc
