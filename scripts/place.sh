#!/bin/sh
# Puts the built program, its pictures, music and credits into the user's data folder and
# prints that folder. What the program wrote there (save2/, options2.dta) stays: only the
# program's own files are replaced, each by a rename, so a running album is not cut short.
#   place.sh BUILD_DIR
set -eu
b=$1
case "${XDG_DATA_HOME:-}" in
  /*) data=$XDG_DATA_HOME ;;
  *) data=$HOME/.local/share ;;  # unset, empty or relative: the default
esac
home="$data/Vellora2"
mkdir -p "$home"
# make run used to keep the album in the build tree: the first run here takes it over.
if [ -d "$b/run/save2" ] && [ ! -e "$home/save2" ]; then
  cp -R "$b/run/save2" "$home/save2"
  if [ -f "$b/run/options2.dta" ] && [ ! -e "$home/options2.dta" ]; then
    cp "$b/run/options2.dta" "$home/"
  fi
fi
for f in "$b/win/Vellora2.exe" "$b/assets/Vellora2.mid" "$b/assets/CREDITS.txt"; do
  n=$(basename "$f")
  cp "$f" "$home/.$n.new"
  mv "$home/.$n.new" "$home/$n"
done
# data2/ is replaced whole, so that a picture the generator no longer writes goes too.
rm -rf "$home/.data2.new" "$home/.data2.old"
cp -R "$b/assets/data2" "$home/.data2.new"
[ -d "$home/data2" ] && mv "$home/data2" "$home/.data2.old"
mv "$home/.data2.new" "$home/data2"
rm -rf "$home/.data2.old"
echo "$home"
