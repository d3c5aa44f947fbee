#!/bin/sh
# Gives the copy in the user's data folder a desktop launcher: a start script beside the
# program, a desktop entry and the icon in the sizes the icon file holds. The launcher's Wine
# prefix is a cache (made again on the next start if deleted); the pages stay in HOME/save2.
#   launcher.sh BUILD_DIR HOME
set -eu
b=$1; home=$2
src=$(cd "$(dirname "$0")/.." && pwd)
data=$(dirname "$home")
cp "$src/scripts/play.sh" "$b/win/wine-run.sh" "$home/"
cat >"$home/Vellora2.sh" <<'SH'
#!/bin/sh
# Starts this copy of Vellora 2 under Wine (written by make install).
here=$(cd "$(dirname "$0")" && pwd)
case "${XDG_CACHE_HOME:-}" in
  /*) cache=$XDG_CACHE_HOME ;;
  *) cache=$HOME/.cache ;;
esac
export WINEPREFIX="$cache/Vellora2/wineprefix" VELLORA_SOUND=1 WINE_RUN="$here/wine-run.sh"
exec "$here/play.sh" "$here"
SH
chmod +x "$home/Vellora2.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert "$b/assets/resources/Vellora2.ico" "$tmp/icon-%d.png"
for png in "$tmp"/icon-*.png; do
  w=$(identify -format '%w' "$png")
  mkdir -p "$data/icons/hicolor/${w}x$w/apps"
  cp "$png" "$data/icons/hicolor/${w}x$w/apps/vellora2.png"
done

mkdir -p "$data/applications"
cat >"$data/applications/vellora2.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Vellora 2
Comment=A sticker album for children
Exec="$home/Vellora2.sh"
Icon=vellora2
Terminal=false
Categories=Game;KidsGame;
DESKTOP
echo "install: $data/applications/vellora2.desktop starts $home/Vellora2.exe"
