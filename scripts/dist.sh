#!/bin/sh
# Assembles what a Windows user unpacks and runs: DIST_DIR/Vellora2/ and DIST_DIR/Vellora2.zip,
# and the setup program that installs the same files, DIST_DIR/Vellora2-setup.exe (NSIS), from
# the program and assets in BUILD_DIR.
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
  build_program dist "build assets package"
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
setup="$dist/Vellora2-setup.exe"
rm -rf "$out" "$dist/Vellora2.zip" "$setup"
mkdir -p "$out"
cp "$b/win/Vellora2.exe" "$out/"
cp -R "$assets/data2" "$out/data2"
cp "$assets/Vellora2.mid" "$assets/CREDITS.txt" "$out/"
# Windows users open text files in Notepad: CRLF line ends.
sed 's/$/\r/' "$src/resources/README.txt" > "$out/README.txt"
(cd "$dist" && zip -q -X -r Vellora2.zip Vellora2)
# The setup program carries the version the program's version resource shows.
version=$(sed -n 's/^#define VELLORA_VERSION_TEXT "\(.*\)"$/\1/p' "$src/resources/resource.h")
[ -n "$version" ] || { echo "dist: no VELLORA_VERSION_TEXT in resources/resource.h" >&2; exit 1; }
makensis -V2 -NOCD "-DVERSION=$version" "-DPACKAGE=$out" "-DICON=$assets/resources/Vellora2.ico" \
  "-DOUTFILE=$setup" "$src/resources/Vellora2-setup.nsi" >/dev/null
echo "dist: $out, $dist/Vellora2.zip and $setup"
