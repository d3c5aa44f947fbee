#!/bin/sh
# Builds the program and its assets (nothing else), puts them into the user's data folder and
# starts Vellora 2 from there under Wine on this X display. The album lives in that folder's
# save2/, outside the build tree, so that make clean keeps a child's pages.
#   run.sh BUILD_DIR [JOBS]
#   run.sh --install BUILD_DIR [JOBS]   the same copy and a desktop launcher; starts nothing
set -eu
install=""
if [ "${1:-}" = --install ]; then
  install=1
  shift
fi
b=$1; jobs=${2:-2}
src=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "$install" ] && [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<MSG
run: no X display (DISPLAY is not set).
  Start it from a desktop session, or on a headless machine for example:
    Xvfb :5 -screen 0 1280x1024x24 & DISPLAY=:5 make run
  Windows users: make dist, then run dist/Vellora2/Vellora2.exe.
MSG
  exit 1
fi

# Only what building and running need (make test installs its own tools). In the open: apt
# may take a while on a fresh machine, or sudo ask for a password.
deps="build assets run"
[ -n "$install" ] && deps="$deps launcher"
. "$src/scripts/stage.sh"
build_program run "$deps"
home=$("$src/scripts/place.sh" "$b")

if [ -n "$install" ]; then
  "$src/scripts/launcher.sh" "$b" "$home"
  exit 0
fi
echo "run: Vellora 2 starts from $home; the pages are kept in its save2/"
# The launcher's prefix, outside the build tree: make clean would cost the next run the time
# Wine takes to make a prefix. One album folder, one prefix.
case "${XDG_CACHE_HOME:-}" in
  /*) cache=$XDG_CACHE_HOME ;;
  *) cache=$HOME/.cache ;;
esac
export WINEPREFIX="$cache/Vellora2/wineprefix" VELLORA_SOUND=1 WINE_RUN="$b/win/wine-run.sh"
exec "$src/scripts/play.sh" "$home"
