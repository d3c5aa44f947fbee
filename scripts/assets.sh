#!/bin/sh
# Builds the asset generator (a native program) and writes every asset into OUT.
#   assets.sh TOOLS_BUILD_DIR OUT [JOBS]
set -eu
tb=$1; out=$2; jobs=${3:-2}
src=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$src/tools" -B "$tb" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$tb" -j"$jobs"
gen="$tb/vellora-assets"
# Regenerate when the generator changed since the last complete run.
if [ ! -f "$out/.complete" ] || [ "$gen" -nt "$out/.complete" ]; then
  rm -rf "$out.tmp"
  "$gen" "$out.tmp"
  touch "$out.tmp/.complete"
  rm -rf "$out"
  mv "$out.tmp" "$out"
fi
