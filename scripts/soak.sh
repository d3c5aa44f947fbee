#!/bin/sh
# The soak: a long seeded random run of the real program under Wine and Xvfb, in a Wine
# prefix of its own, so that it can go on beside `make test`. SOAK_ACTIONS (5000) and
# SOAK_SEED (printed at the start) are passed on from the environment.
#   soak.sh BUILD_DIR
set -u
b=$1
# The soak's own prefix, where its test defines it (E2E_PREFIX in tests/e2e/CMakeLists.txt).
prefix=$(cd "$b/win" && ctest -L soak --show-only=json-v1 | grep -o '"E2E_PREFIX=[^"]*"' |
  head -n 1 | sed 's/^"E2E_PREFIX=//; s/"$//')
cleanup() {
  [ -n "$prefix" ] && WINEPREFIX="$prefix" "$b/win/wine-run.sh" --stop 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM
t0=$(date +%s)
(cd "$b/win" && ctest -L soak -V)
rc=$?
echo "== soak: $(($(date +%s) - t0)) s"
exit $rc
