#!/bin/sh
# Configures one of the build trees that CMakePresets.json defines, in BUILD_DIR/TREE with the
# assets of BUILD_DIR/assets, so that every target and script builds a tree the same way.
#   configure.sh TREE BUILD_DIR     TREE: native, fuzzers, bench or win
set -eu
tree=$1; b=$(mkdir -p "$2" && cd "$2" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
cd "$src"
cmake --preset "$tree" -B "$b/$tree" -DVELLORA_ASSET_DIR="$b/assets" >/dev/null
