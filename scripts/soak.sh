#!/bin/sh
# The soak: a long seeded random run of the real program under Wine and Xvfb, in a Wine
# prefix of its own, so that it can go on beside `make test`. SOAK_ACTIONS (5000) and
# SOAK_SEED (printed at the start) are passed on from the environment.
#   soak.sh BUILD_DIR
set -u
b=$1
prefix="$b/win/wineprefix-soak"
cleanup() { WINEPREFIX="$prefix" "$b/win/wine-run.sh" --stop 2>/dev/null || true; }
trap cleanup EXIT
trap 'exit 130' INT TERM
t0=$(date +%s)
(cd "$b/win" && ctest -L soak -V)
rc=$?
echo "== soak: $(($(date +%s) - t0)) s"
exit $rc
