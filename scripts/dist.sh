#!/bin/sh
# Assembles what a Windows user unpacks and runs: DIST_DIR/Vellora2/ and DIST_DIR/Vellora2.zip.
#   dist.sh BUILD_DIR DIST_DIR
set -eu
b=$1; dist=$2
src=$(cd "$(dirname "$0")/.." && pwd)
assets="$b/assets"
if [ ! -d "$assets/data2" ]; then
  "$src/scripts/assets.sh" "$b/tools" "$assets" "$(nproc 2>/dev/null || echo 2)"
fi
n=$(find "$assets/data2" -name '*.dat' | wc -l)
[ "$n" -eq 474 ] || { echo "dist: $assets/data2 holds $n data files, not 474" >&2; exit 1; }

out="$dist/Vellora2"
rm -rf "$out" "$dist/Vellora2.zip"
mkdir -p "$out"
cp "$b/win/Vellora2.exe" "$out/"
cp -R "$assets/data2" "$out/data2"
cp "$assets/Vellora2.mid" "$assets/CREDITS.txt" "$out/"
# Windows users open text files in Notepad: CRLF line ends.
sed 's/$/\r/' > "$out/README.txt" <<'TXT'
Vellora 2 - My Sticker Book
===========================

A sticker album for children: peel stickers off eight sheets and stick them on three
pages - under the sea, a spring meadow and a night sky.

Starting
  Unpack the whole folder anywhere you can write to (for example your Documents folder)
  and double-click Vellora2.exe. The program switches the screen to 1024 x 768 while it
  runs and puts it back when it ends.

Playing
  Click a tab at the top to choose a sheet, click a sticker on a sheet to peel it, move
  it onto the page and click to stick it down. Drag a sticker to move it, right-click it
  to flip it. The broom clears the page, the bin takes stickers off, the arrows turn the
  pages, the printer prints the page, the question mark tells you about the album.

What is in the folder
  Vellora2.exe   the program
  data2\         the pictures of the album (the program will not start without them)
  Vellora2.mid   the background music
  CREDITS.txt    where every picture, font and tune comes from, and their licences

The pages you make are kept in the folder save2 beside the program, and the hints that
have been shown are remembered in options2.dta. Delete them to start afresh.
TXT
(cd "$dist" && zip -q -X -r Vellora2.zip Vellora2)
echo "dist: $out and $dist/Vellora2.zip"
