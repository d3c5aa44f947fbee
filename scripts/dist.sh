#!/bin/sh
# Assembles what a Windows user unpacks and runs: DIST_DIR/Vellora2/ and DIST_DIR/Vellora2.zip,
# from the program and assets in BUILD_DIR.
#   dist.sh BUILD_DIR DIST_DIR
#   dist.sh --build BUILD_DIR DIST_DIR [JOBS]   builds them first (the program alone, no tests),
#                                               one line a stage as make run does
set -eu
build=""
if [ "${1:-}" = --build ]; then
  build=1
  shift
fi
b=$1; dist=$2; jobs=${3:-2}
src=$(cd "$(dirname "$0")/.." && pwd)
if [ -n "$build" ]; then
  . "$src/scripts/stage.sh"
  build_program dist "build assets"
fi
assets="$b/assets"
if [ ! -d "$assets/data2" ]; then
  "$src/scripts/assets.sh" "$b/tools" "$assets" "$(nproc 2>/dev/null || echo 2)"
fi
# As many data files as the program's tables name (resources/Assets.h).
names=$("$src/scripts/python.sh" -m vellora_formats.geometry data-files)
want=$(printf '%s\n' "$names" | wc -l)
n=$(find "$assets/data2" -name '*.dat' | wc -l)
[ "$n" -eq "$want" ] || { echo "dist: $assets/data2 holds $n data files, not $want" >&2; exit 1; }

out="$dist/Vellora2"
rm -rf "$out" "$dist/Vellora2.zip"
mkdir -p "$out"
cp "$b/win/Vellora2.exe" "$out/"
cp -R "$assets/data2" "$out/data2"
cp "$assets/Vellora2.mid" "$assets/CREDITS.txt" "$out/"
# Windows users open text files in Notepad: CRLF line ends.
sed 's/$/\r/' "$src/resources/README.txt" > "$out/README.txt"
(cd "$dist" && zip -q -X -r Vellora2.zip Vellora2)
echo "dist: $out and $dist/Vellora2.zip"
