#!/bin/sh
# Starts Vellora 2 under Wine, in a 1024 x 768 Wine desktop window on this X display, from a
# start directory in the build tree that holds data2/ and the music (scenes persist there).
#   run.sh BUILD_DIR
set -eu
b=$1
exe="$b/win/Vellora2.exe"
[ -f "$exe" ] || { echo "run: $exe was not built" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<MSG
run: no X display (DISPLAY is not set).
  Start it from a desktop session, or on a headless machine for example:
    Xvfb :5 -screen 0 1280x1024x24 & DISPLAY=:5 make run
  Windows users: make dist, then run dist/Vellora2/Vellora2.exe.
MSG
  exit 1
fi
home="$b/run"
mkdir -p "$home"
# Only what changed since the last run is copied; the scenes in save2/ stay.
cp -u "$exe" "$b/assets/Vellora2.mid" "$home/"
cp -ru "$b/assets/data2" "$home/"
cd "$home"
export WINEPREFIX="$b/wineprefix-run"
# The Wine desktop keeps the host's display mode alone when the program switches modes.
rc=0
"$b/win/wine-run.sh" explorer /desktop=Vellora2,1024x768 Vellora2.exe || rc=$?
# The wrapper leaves this prefix's wineserver running for speed; end exactly that one.
"$b/win/wine-run.sh" --stop
exit $rc
