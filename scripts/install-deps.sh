#!/bin/sh
# Installs what building, running and testing need, once. Quiet when all of it is there.
#   install-deps.sh [group...]   default: build assets run launcher package test (what make test
#                                needs)
# The groups, and who asks for them:
#   build     the cross compiler, CMake and GoogleTest (CMake's configure reads its sources)
#                                                              every target
#   package   zip and NSIS, for the zip and the setup program  make dist, make test
#   assets    the generator's libraries and fonts              every target
#   run       Wine and what plays the music                   make run, make install
#   launcher  ImageMagick, for the launcher's icons            make install
#   test      the native toolchain, the tests' tools and libraries (a sound server of
#             their own among them)                          make test and the others
#   bench     the X test extension's headers for bench's X helper    make bench
# When another apt or dpkg run holds the package locks (two make targets started together),
# this waits for it with one message and then goes on, instead of failing at once.
set -u
pkgs_build="cmake make g++ g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest python3"
pkgs_package="zip nsis"
pkgs_assets="pkg-config libcairo2-dev libfreetype-dev librsvg2-dev fonts-noto-color-emoji fonts-comic-neue"
# fluidsynth and the soundfont play the music where no synthesizer listens on the sequencer
# (aconnect tells); Xvfb is what make run offers where there is no display.
pkgs_run="wine64 xvfb fluidsynth fluid-soundfont-gm alsa-utils"
pkgs_launcher="imagemagick"
pkgs_bench="clang libx11-dev libxtst-dev"
pkgs_test="clang clang-format libclang-rt-14-dev xvfb xdotool x11-apps imagemagick python3 python3-pytest python3-pil cups printer-driver-cups-pdf poppler-utils libbenchmark-dev valgrind pulseaudio pulseaudio-utils"

# A held lock is tried again every lock_step seconds, lock_tries times (20 minutes or more).
# apt waits for dpkg's lock itself (DPkg::Lock::Timeout) but not for the lock on the package
# lists that "update" takes, so both are retried here.
lock_step=10
lock_tries=120

groups=${*:-build assets run launcher package test}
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

# apt-get with its output dropped; while another process holds a lock, waits and tries again.
told=""
apt_get() {
  tries=0
  while :; do
    if err=$($SUDO apt-get -o DPkg::Lock::Timeout=$lock_step "$@" 2>&1 >/dev/null); then
      [ -z "$err" ] || printf '%s\n' "$err" >&2
      return 0
    fi
    case $err in
      *"Could not get lock"* | *"Unable to lock"* | *"Unable to acquire the dpkg frontend lock"*) ;;
      *)
        printf '%s\n' "$err" >&2
        return 1
        ;;
    esac
    tries=$((tries + 1))
    if [ "$tries" -gt "$lock_tries" ]; then
      printf '%s\n' "$err" >&2
      echo "Gave up waiting for the package lock." >&2
      return 1
    fi
    if [ -z "$told" ]; then
      echo "Another apt or dpkg run holds the package lock; waiting for it." >&2
      told=1
    fi
    sleep $lock_step
  done
}

apt_get update -qq || exit 1
# shellcheck disable=SC2086
apt_get install -y -qq --no-install-recommends $missing || exit 1
