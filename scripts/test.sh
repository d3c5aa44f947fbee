#!/bin/sh
# Runs every test of the built trees: native (sanitizers, fuzz smoke runs), Windows unit
# tests under Wine, then the end-to-end suite. Prints CTest's summaries and the time taken.
#   test.sh BUILD_DIR [JOBS]
set -u
b=$1; jobs=${2:-2}
t0=$(date +%s)
rc=0
cleanup() { "$b/win/wine-run.sh" --stop 2>/dev/null || true; }
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "== native tests (ASan/UBSan)"
(cd "$b/native" && ctest -j"$jobs" --output-on-failure --timeout 600) || rc=1
t1=$(date +%s)
echo "== Windows tests under Wine"
(cd "$b/win" && ctest -j"$jobs" -LE "e2e|soak" --output-on-failure) || rc=1
"$b/win/wine-run.sh" --stop
t2=$(date +%s)
if (cd "$b/win" && ctest -N -L e2e | grep -q 'Total Tests: [1-9]'); then
  echo "== end-to-end tests (real program, Wine, Xvfb)"
  (cd "$b/win" && ctest -L e2e --output-on-failure) || rc=1
fi
t3=$(date +%s)
echo "== times: native $((t1 - t0)) s, Wine unit $((t2 - t1)) s, end to end $((t3 - t2)) s"
exit $rc
