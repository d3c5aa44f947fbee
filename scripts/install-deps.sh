#!/bin/sh
# Installs what building, running and testing need, once. Quiet when all of it is there.
#   install-deps.sh [group...]   groups: build run test assets (default: all)
set -u
pkgs_build="cmake make g++ g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest zip"
pkgs_assets="pkg-config libcairo2-dev libfreetype-dev librsvg2-dev fonts-noto-color-emoji fonts-comic-neue"
pkgs_run="wine64 xvfb"
pkgs_test="clang libclang-rt-14-dev xvfb xdotool x11-apps imagemagick python3 python3-pytest python3-pil cups printer-driver-cups-pdf poppler-utils libbenchmark-dev valgrind"

groups=${*:-build assets run test}
want=""
for g in $groups; do
  eval "want=\"\$want \$pkgs_$g\""
done

missing=""
for p in $want; do
  case " $missing " in *" $p "*) continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing" >&2
SUDO=""
[ "$(id -u)" = 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null || exit 1
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null || exit 1
