#!/bin/sh
# Starts Vellora2.exe from DIR under Wine, in a 1024 x 768 Wine desktop window, with sound
# where this machine has it. Wine plays the music only through the ALSA sequencer, so where a
# sequencer has no synthesizer on it, a fluidsynth is started for this run and ended by its
# PID when the program has quit. A PulseAudio or PipeWire server that answers is used even
# where there is no /dev/snd (a container, a remote desktop). With neither a sound card nor a
# sound server it says so once and keeps Wine's audio drivers off, which would only print
# ALSA's complaints. A prefix's first start says in one line that Wine is setting it up.
# The first start in a prefix ends that prefix's wineserver when the program quits; a start
# while one runs only brings the running album forward, so it leaves server and synthesizer be.
#   play.sh DIR            WINE_RUN: the wine-run.sh wrapper; WINEPREFIX: its prefix
#   play.sh --sound-plan   prints what it would do about sound
# Stand-ins for the device checks: VELLORA_SND (/dev/snd), VELLORA_ACONNECT, VELLORA_PACTL,
# VELLORA_FLUIDSYNTH, VELLORA_SOUNDFONT.
set -u
snd=${VELLORA_SND:-/dev/snd}
aconnect=${VELLORA_ACONNECT:-aconnect}
pactl=${VELLORA_PACTL:-pactl}
fluidsynth=${VELLORA_FLUIDSYNTH:-fluidsynth}
soundfont=${VELLORA_SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}

# Sequencer clients that take MIDI in, less the kernel's Midi Through, which plays nothing.
listeners() { "$aconnect" -o 2>/dev/null | grep '^client ' | grep -v "'Midi Through'"; }

# A PulseAudio or PipeWire server is reachable: named, at its usual socket, or answering.
# pactl comes last and is not needed: it is the slow check and may not be installed.
sound_server() {
  [ -n "${PULSE_SERVER:-}" ] || [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ] ||
    timeout 5 "$pactl" info >/dev/null 2>&1 </dev/null 8>&-
}

# One word: silent, no-sequencer, synth-present, or start-synth followed by its audio driver.
sound_plan() {
  card=""
  for c in "$snd"/controlC*; do [ -e "$c" ] && card=$c; done
  server=""
  sound_server && server=1
  if [ -z "$card" ] && [ -z "$server" ]; then
    echo silent
  elif [ ! -e "$snd/seq" ]; then
    echo no-sequencer
  elif [ -n "$(listeners)" ]; then
    echo synth-present
  elif [ -n "$server" ]; then
    # The server holds the card, or there is no card: plain ALSA output would find none free.
    echo start-synth pulseaudio
  else
    echo start-synth alsa
  fi
}

if [ "${1:-}" = --sound-plan ]; then
  sound_plan
  exit 0
fi
dir=$1
: "${WINE_RUN:?play: WINE_RUN names the wine-run.sh wrapper}"
: "${WINEPREFIX:?play: WINEPREFIX names the Wine prefix}"

# A process that has ended but is not yet reaped still answers kill -0.
alive() { [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat"; }

synth=""
tmp=""
first=""
cleanup() {
  if [ -n "$synth" ]; then
    kill "$synth" 2>/dev/null
    wait "$synth" 2>/dev/null
  fi
  [ -n "$tmp" ] && rm -rf "$tmp"
  # This ends exactly this prefix's Wine processes.
  [ -n "$first" ] && "$WINE_RUN" --stop 8>&-
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$(dirname "$WINEPREFIX")"
# The lock lives as long as this script: every child below closes it, or a wineserver
# would hold it after the album has gone.
exec 8>"$WINEPREFIX.play"
flock -n 8 && first=1

if [ -n "$first" ]; then
  # shellcheck disable=SC2046  # the plan's words become $1 and $2
  set -- $(sound_plan)
  case $1 in
    silent)
      echo "play: no sound device here; Vellora 2 runs silent"
      WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=};winealsa.drv,winepulse.drv="
      export WINEDLLOVERRIDES ;;
    no-sequencer)
      echo "play: no ALSA sequencer here; the sounds play, the music stays silent" ;;
    start-synth)
      tmp=$(mktemp -d)
      # Its shell reads this pipe: fluidsynth stays while the pipe is open and quits by
      # itself should this script be killed.
      mkfifo "$tmp/synth.in"
      "$fluidsynth" -q -a "$2" -m alsa_seq -o midi.autoconnect=1 -p Vellora2 "$soundfont" \
        <"$tmp/synth.in" >/dev/null 2>&1 8>&- &
      synth=$!
      exec 7>"$tmp/synth.in"
      n=0
      until listeners | grep -q "pid=$synth]"; do
        n=$((n + 1))
        if ! alive "$synth" || [ "$n" -gt 100 ]; then
          echo "play: the synthesizer did not start; the music stays silent"
          kill "$synth" 2>/dev/null
          wait "$synth" 2>/dev/null
          synth=""
          break
        fi
        sleep 0.1
      done ;;
  esac
  # Wine's first start in a prefix takes a while and shows only a small grey box.
  if [ ! -f "$WINEPREFIX/.vellora-ready" ]; then
    echo "play: setting up Wine for Vellora 2 (once, about 15 s; Wine shows a small box meanwhile)"
    "$WINE_RUN" cmd /c exit </dev/null >/dev/null 2>&1 7>&- 8>&-
  fi
  # Prefixes made for the tests have Wine's audio switched off.
  if grep -qs '^"Audio"=""' "$WINEPREFIX/user.reg"; then
    "$WINE_RUN" reg delete 'HKCU\Software\Wine\Drivers' /v Audio /f </dev/null >/dev/null 2>&1 7>&- 8>&-
  fi
fi

cd "$dir" || exit 1
rc=0
# The Wine desktop keeps the host's display mode alone when the program switches modes.
"$WINE_RUN" explorer /desktop=Vellora2,1024x768 Vellora2.exe 7>&- 8>&- || rc=$?
exit $rc
