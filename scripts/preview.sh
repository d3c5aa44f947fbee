#!/bin/sh
# Writes BUILD_DIR/preview.png: every generated asset at a glance.
set -eu
b=$1
"$b/tools/vellora-assets" --preview "$b/assets" "$b/preview.png"
echo "preview: $b/preview.png"
