#!/bin/sh
# Runs every libFuzzer target of BUILD_DIR/fuzzers (the sanitizer build, optimised; make fuzz
# builds it), or the ones named, for a bounded time each, several at once on at most half the
# cores, from the checked-in seeds and past crashes in tests/fuzz/ and from what earlier runs
# found; then prints executions and coverage per target.
#   fuzz.sh BUILD_DIR SOURCE_DIR SECONDS [JOBS] [RUNS] [target...]
# RUNS, when not 0, also ends a target after that many executions. Everything a run writes is
# under BUILD_DIR/fuzz/: corpus/<target>/ grows from run to run, crashes/<target>/ gets every
# input that crashed, hung or leaked, logs/<target>.<process>.log is libFuzzer's own output.
# Exit status 1 when any target found something.
set -u

if [ "${1:-}" = "--one" ]; then
  # One process of a target, run by the pool below:
  #   fuzz.sh --one BUILD_DIR SOURCE_DIR SECONDS RUNS NAME:WORKER
  b=$2 src=$3 secs=$4 runs=$5 name=${6%:*} worker=${6#*:}
  short=${name#fuzz_}
  out=$b/fuzz
  mkdir -p "$out/corpus/$short" "$out/crashes/$short" "$out/logs"
  set -- -max_total_time="$secs" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$short/" -seed=$((worker + 1))
  [ "$runs" = 0 ] || set -- "$@" -runs="$runs"
  [ -f "$src/tests/fuzz/$short.dict" ] && set -- "$@" -dict="$src/tests/fuzz/$short.dict"
  # A target's own flags, one a line.
  if [ -f "$src/tests/fuzz/$short.options" ]; then
    for flag in $(grep -v '^#' "$src/tests/fuzz/$short.options"); do set -- "$@" "$flag"; done
  fi
  # The processes of one target share the first folder: each takes up what the others add.
  set -- "$@" "$out/corpus/$short"
  for d in corpus crashes; do
    [ -d "$src/tests/fuzz/$d/$short" ] && set -- "$@" "$src/tests/fuzz/$d/$short"
  done
  t0=$(date +%s)
  "$b/fuzzers/$name" "$@" >"$out/logs/$short.$worker.log" 2>&1
  echo "$? $(($(date +%s) - t0))" >"$out/logs/$short.$worker.result"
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
# Fewer targets than cores to run them on: each runs as several processes on one corpus, so that
# a single slow target can have all of them; RUNS is then shared out among its processes.
workers=$((jobs / $#))
[ "$workers" -ge 2 ] || workers=1
[ "$runs" = 0 ] || runs=$(((runs + workers - 1) / workers))
for n; do
  if [ ! -x "$b/fuzzers/$n" ]; then
    echo "fuzz: $b/fuzzers/$n is not built (the native build needs clang)" >&2
    exit 2
  fi
  rm -f "$b/fuzz/logs/${n#fuzz_}".*.result "$b/fuzz/logs/${n#fuzz_}".*.log
done

out=$b/fuzz
each="$jobs at a time"
[ "$workers" = 1 ] || each="$workers processes each"
echo "== fuzzing $# targets for $secs s each, $each; crashes go to $out/crashes/<target>/"
for n; do
  k=0
  while [ "$k" -lt "$workers" ]; do
    echo "$n:$k"
    k=$((k + 1))
  done
done | xargs -P "$jobs" -I{} "$0" --one "$b" "$src" "$secs" "$runs" {}

# From the last status line of a run: "#N DONE cov: C ft: F corp: U/S ..." (or the last pulse).
field() { grep -E '^#[0-9]+' "$2" | sed -n "s/.* $1: \([0-9][0-9]*\).*/\1/p" | tail -n 1; }
stat() { sed -n "s/^stat::$1: *\([0-9][0-9]*\).*/\1/p" "$2" | tail -n 1; }
max() { if [ -z "$1" ] || { [ -n "$2" ] && [ "$2" -gt "$1" ]; }; then echo "$2"; else echo "$1"; fi; }

rc=0
printf '%-12s %8s %12s %9s %6s %7s %7s  %s\n' target seconds executions "exec/s" cov features corpus result
for n; do
  short=${n#fuzz_}
  execs=0 took=0 cov="" ft="" result=clean
  for log in "$out/logs/$short".*.log; do
    set -- $(cat "${log%.log}.result" 2>/dev/null || echo "1 0")
    took=$(max "$took" "$2")
    ran=$(stat number_of_executed_units "$log")
    execs=$((execs + ${ran:-0}))
    # Every process sees the same code; the one that saw most of it speaks for the target.
    cov=$(max "$cov" "$(field cov "$log")")
    ft=$(max "$ft" "$(field ft "$log")")
    if [ "$1" != 0 ]; then
      found=$(sed -n 's/.*Test unit written to \(.*\)/\1/p' "$log" | tail -n 1)
      result="FOUND: ${found:-see $log}"
      rc=1
    fi
  done
  corp=$(find "$out/corpus/$short" -type f | wc -l)
  speed=0
  [ "$took" -le 0 ] || speed=$((execs / took))
  printf '%-12s %8s %12s %9s %6s %7s %7s  %s\n' "$short" "$took" "$execs" "$speed" \
    "${cov:-?}" "${ft:-?}" "$corp" "$result"
done
if [ "$rc" != 0 ]; then
  echo "Inputs that crashed, hung or leaked are in $out/crashes/<target>/; once mended, copy each"
  echo "into tests/fuzz/crashes/<target>/ so that every test run replays it."
fi
exit $rc
