#!/bin/sh
# Takes away what make install added: the desktop entry, the icons and the start scripts beside
# the program. The album itself (program, pictures and the pages in save2/) stays, since make
# run plays from it too; this says where, for whoever wants it gone as well.
#   uninstall.sh
set -eu
case "${XDG_DATA_HOME:-}" in
  /*) data=$XDG_DATA_HOME ;;
  *) data=$HOME/.local/share ;;
esac
home="$data/Vellora2"
rm -f "$data/applications/vellora2.desktop"
for icon in "$data"/icons/hicolor/*/apps/vellora2.png; do
  [ -e "$icon" ] || continue
  rm -f "$icon"
  # A size folder made for this icon alone goes with it; one shared with other programs stays.
  rmdir "$(dirname "$icon")" "$(dirname "$(dirname "$icon")")" 2>/dev/null || true
done
rm -f "$home/Vellora2.sh" "$home/play.sh" "$home/wine-run.sh"
echo "uninstall: the launcher, its icons and start scripts are gone"
if [ -d "$home/save2" ]; then
  echo "uninstall: the pages stay in $home/save2/ (delete $home to remove the album too)"
elif [ -d "$home" ]; then
  echo "uninstall: the album stays in $home (delete it to remove the album too)"
fi
