"""The decisions of the scripts behind `make run`: what to do about sound, with stand-ins for
/dev/snd, aconnect, pactl, fluidsynth and Wine; where the album is put and what is kept there;
what make uninstall takes away again; and that a run without a display stops before anything
is built."""
import fcntl
import os
import re
import socket
import subprocess

import pytest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
PLAY = os.path.join(SCRIPTS, "play.sh")

MIDI_THROUGH = "client 14: 'Midi Through' [type=kernel]\n    0 'Midi Through Port-0'\n"
FLUID = "client 128: 'FLUID Synth (777)' [type=user,pid=777]\n    0 'Synth input port (777:0)'\n"
WAVETABLE = "client 17: 'Emu10k1 WaveTable' [type=kernel,card=0]\n    0 'Emu10k1 Port 0  '\n"
CARD = ("controlC0", "pcmC0D0p")

# Stand-ins. The fake synthesizer shows up in aconnect's list once it runs, as a real one does.
FAKE_ACONNECT = """#!/bin/sh
cat "$FAKE/aconnect.out" 2>/dev/null
if [ -s "$FAKE/synth.pid" ] && [ ! -e "$FAKE/synth.fails" ]; then
  p=$(cat "$FAKE/synth.pid")
  echo "client 129: 'FLUID Synth ($p)' [type=user,pid=$p]"
fi
exit $(cat "$FAKE/aconnect.rc" 2>/dev/null || echo 0)
"""
FAKE_FLUIDSYNTH = """#!/bin/sh
echo "$*" >"$FAKE/synth.args"
echo $$ >"$FAKE/synth.pid"
[ -e "$FAKE/synth.fails" ] && exit 1
exec sleep 300
"""
FAKE_PACTL = """#!/bin/sh
exit $(cat "$FAKE/pactl.rc" 2>/dev/null || echo 1)
"""
FAKE_WINE_RUN = """#!/bin/sh
if [ "$1" = --stop ]; then echo "|--stop||" >>"$FAKE/wine.log"; exit 0; fi
synth=none
if [ -s "$FAKE/synth.pid" ]; then
  synth=ended; kill -0 "$(cat "$FAKE/synth.pid")" 2>/dev/null && synth=running
fi
echo "$PWD|$*|$synth|${WINEDLLOVERRIDES:-}" >>"$FAKE/wine.log"
[ "$1" = explorer ] && exit 7
exit 0
"""


def _script(path, text):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, 0o755)


@pytest.fixture
def machine(tmp_path):
    """A stand-in machine: `snd` is its /dev/snd, `fake` holds the stand-in programs and what
    they record, `album` is the folder the program starts from."""
    fake = tmp_path / "fake"
    fake.mkdir()
    for name, text in (("aconnect", FAKE_ACONNECT), ("fluidsynth", FAKE_FLUIDSYNTH),
                       ("pactl", FAKE_PACTL), ("wine-run.sh", FAKE_WINE_RUN)):
        _script(fake / name, text)
    album = tmp_path / "album"
    album.mkdir()
    runtime = tmp_path / "rt"
    runtime.mkdir()

    class Machine:
        snd = tmp_path / "snd"
        prefix = tmp_path / "prefix"

        def __init__(self):
            self.fake, self.album, self.runtime = fake, album, runtime
            # A prefix made before: its first start is a case of its own.
            self.prefix.mkdir()
            (self.prefix / ".vellora-ready").touch()
            self.env = dict(os.environ, FAKE=str(fake), VELLORA_SND=str(self.snd),
                            VELLORA_ACONNECT=str(fake / "aconnect"),
                            VELLORA_PACTL=str(fake / "pactl"),
                            VELLORA_FLUIDSYNTH=str(fake / "fluidsynth"),
                            VELLORA_SOUNDFONT="/fonts/GM.sf2", WINE_RUN=str(fake / "wine-run.sh"),
                            WINEPREFIX=str(self.prefix), XDG_RUNTIME_DIR=str(runtime))
            self.env.pop("PULSE_SERVER", None)
            self.env.pop("WINEDLLOVERRIDES", None)

        def devices(self, names):
            if names is None:
                return
            self.snd.mkdir()
            for n in names:
                (self.snd / n).touch()

        def sequencer(self, listing, rc=0):
            (fake / "aconnect.out").write_text(listing)
            (fake / "aconnect.rc").write_text(str(rc))

        def pulse(self):
            (runtime / "pulse").mkdir()
            s = socket.socket(socket.AF_UNIX)
            s.bind(str(runtime / "pulse" / "native"))
            return s

        def server(self, how):
            """A sound server reachable the way `how` says, or none; returns what to close."""
            if how == "socket":
                return self.pulse()
            if how == "env":
                self.env["PULSE_SERVER"] = "tcp:localhost:4713"
            elif how in ("pactl", "pactl-fails"):
                (fake / "pactl.rc").write_text("0" if how == "pactl" else "1")
            return None

        def play(self, *args):
            return subprocess.run(["sh", PLAY, *args], env=self.env, capture_output=True,
                                  text=True, timeout=60)

        def wine_calls(self):
            log = fake / "wine.log"
            return log.read_text().splitlines() if log.exists() else []

        def synth_pid(self):
            p = fake / "synth.pid"
            return int(p.read_text()) if p.exists() else None

    m = Machine()
    yield m
    pid = m.synth_pid()
    if pid:
        try:
            os.kill(pid, 9)
        except ProcessLookupError:
            pass


SEQ = ("seq", "timer")


@pytest.mark.parametrize("devices,listing,rc,server,plan", [
    (None, "", 0, None, "silent"),
    (None, "", 0, "pactl-fails", "silent"),
    (SEQ, MIDI_THROUGH, 0, None, "silent"),                        # sequencer module, no card
    (CARD, "", 0, None, "no-sequencer"),
    (CARD + ("seq",), MIDI_THROUGH, 0, None, "start-synth alsa"),
    (CARD + ("seq",), MIDI_THROUGH, 0, "socket", "start-synth pulseaudio"),
    (CARD + ("seq",), "", 1, None, "start-synth alsa"),            # aconnect finds no sequencer
    (CARD + ("seq",), MIDI_THROUGH + FLUID, 0, None, "synth-present"),
    (CARD + ("seq",), MIDI_THROUGH + WAVETABLE, 0, None, "synth-present"),
    # A sound server and no card (a container, a remote desktop): the sounds go to the server.
    (None, "", 0, "socket", "no-sequencer"),
    (None, "", 0, "env", "no-sequencer"),
    (None, "", 0, "pactl", "no-sequencer"),
    (SEQ, MIDI_THROUGH, 0, "pactl", "start-synth pulseaudio"),
    (SEQ, MIDI_THROUGH + FLUID, 0, "env", "synth-present"),
], ids=["no-snd", "no-snd-pactl-fails", "no-card", "no-seq", "alsa", "pulse", "aconnect-fails",
        "fluid-runs", "hardware-synth", "server-socket-no-snd", "server-named-no-snd",
        "server-answers-no-snd", "server-seq-no-card", "server-synth-no-card"])
def test_sound_plan(machine, devices, listing, rc, server, plan):
    machine.devices(devices)
    machine.sequencer(listing, rc)
    sock = machine.server(server)
    r = machine.play("--sound-plan")
    if sock:
        sock.close()
    assert r.returncode == 0, r.stderr
    assert r.stdout == plan + "\n"


@pytest.mark.parametrize("server,said,audio_off", [
    (None, "play: no sound device here; Vellora 2 runs silent\n", True),
    ("socket", "play: no ALSA sequencer here; the sounds play, the music stays silent\n", False),
    ("pactl", "play: no ALSA sequencer here; the sounds play, the music stays silent\n", False),
], ids=["nothing", "server-socket", "server-answers"])
def test_wine_audio_is_off_only_without_card_and_server(machine, server, said, audio_off):
    sock = machine.server(server)
    r = machine.play(str(machine.album))
    if sock:
        sock.close()
    assert r.stdout == said
    overrides = machine.wine_calls()[0].split("|")[3]
    assert overrides.endswith(";winealsa.drv,winepulse.drv=") == audio_off, overrides


def test_silent_machine_says_so_once_and_keeps_wine_audio_off(machine):
    r = machine.play(str(machine.album))
    assert r.stdout == "play: no sound device here; Vellora 2 runs silent\n"
    assert r.returncode == 7          # the program's exit code comes through
    start, stop = machine.wine_calls()
    where, args, synth, overrides = start.split("|")
    assert (where, args, synth) == (str(machine.album), "explorer /desktop=Vellora2,1024x768 Vellora2.exe", "none")
    assert overrides.endswith(";winealsa.drv,winepulse.drv=")
    assert stop == "|--stop||"
    assert not (machine.fake / "synth.args").exists()


def test_synthesizer_runs_for_the_program_and_is_ended_after_it(machine):
    machine.devices(CARD + ("seq",))
    machine.sequencer(MIDI_THROUGH)
    r = machine.play(str(machine.album))
    assert (r.returncode, r.stdout) == (7, "")
    args = (machine.fake / "synth.args").read_text().split()
    assert args[args.index("-a") + 1] == "alsa"
    assert args[args.index("-m") + 1] == "alsa_seq"
    assert "midi.autoconnect=1" in args           # so that Midi Through reaches it too
    assert args[-1] == "/fonts/GM.sf2"
    start, stop = machine.wine_calls()
    assert start.split("|")[2:] == ["running", ""]
    assert stop == "|--stop||"
    assert not os.path.exists("/proc/%d" % machine.synth_pid())


def test_synthesizer_that_fails_leaves_the_program_to_start_without_music(machine):
    machine.devices(CARD + ("seq",))
    machine.sequencer(MIDI_THROUGH)
    (machine.fake / "synth.fails").touch()
    r = machine.play(str(machine.album))
    assert r.stdout == "play: the synthesizer did not start; the music stays silent\n"
    assert [c.split("|")[1] for c in machine.wine_calls()] == [
        "explorer /desktop=Vellora2,1024x768 Vellora2.exe", "--stop"]


@pytest.mark.parametrize("case", ["synth-present", "second-start"])
def test_nothing_is_started_or_stopped_that_is_not_this_run_s(machine, case):
    machine.devices(CARD + ("seq",))
    machine.sequencer(MIDI_THROUGH + (FLUID if case == "synth-present" else ""))
    lock = None
    if case == "second-start":
        # A running album holds its prefix's lock: this start only brings it forward, and must
        # neither start a synthesizer nor end the running album's wineserver.
        lock = open(str(machine.prefix) + ".play", "w")
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    r = machine.play(str(machine.album))
    if lock:
        lock.close()
    assert r.stdout == ""
    assert not (machine.fake / "synth.args").exists()
    calls = [c.split("|")[1] for c in machine.wine_calls()]
    expected = ["explorer /desktop=Vellora2,1024x768 Vellora2.exe"]
    assert calls == (expected if case == "second-start" else expected + ["--stop"])


def test_prefix_made_silent_gets_wine_audio_back(machine):
    machine.devices(CARD)
    (machine.prefix / "user.reg").write_text('[Software\\\\Wine\\\\Drivers] 1\n"Audio"=""\n')
    machine.play(str(machine.album))
    assert [c.split("|")[1] for c in machine.wine_calls()] == [
        "reg delete HKCU\\Software\\Wine\\Drivers /v Audio /f",
        "explorer /desktop=Vellora2,1024x768 Vellora2.exe", "--stop"]


@pytest.mark.parametrize("sound,silenced", [(None, True), ("1", False)], ids=["test", "play"])
def test_only_prefixes_for_tests_are_made_without_audio(tmp_path, sound, silenced):
    template = os.path.join(SCRIPTS, "..", "cmake", "wine-run.sh.in")
    with open(template) as f:
        text = f.read().replace("@VELLORA_WINEPREFIX@", str(tmp_path / "unit-prefix"))
    _script(tmp_path / "wine-run.sh", text)
    _script(tmp_path / "wine", '#!/bin/sh\necho "$*" >>"$FAKE/wine.log"\n')
    # "-p" fails as it does when the prefix's server runs already.
    _script(tmp_path / "wineserver", '#!/bin/sh\n[ "$1" != -p ]\n')
    env = dict(os.environ, FAKE=str(tmp_path), WINE=str(tmp_path / "wine"),
               WINESERVER=str(tmp_path / "wineserver"), WINEPREFIX=str(tmp_path / "prefix"))
    env.pop("VELLORA_SOUND", None)
    if sound:
        env["VELLORA_SOUND"] = sound
    r = subprocess.run(["sh", str(tmp_path / "wine-run.sh"), "cmd", "/c", "exit"], env=env,
                       capture_output=True, text=True, timeout=60)
    assert r.returncode == 0, r.stderr
    calls = (tmp_path / "wine.log").read_text().splitlines()
    assert calls[0] == "wineboot --init" and calls[-1] == "cmd /c exit"
    audio = "reg add HKCU\\Software\\Wine\\Drivers /v Audio /t REG_SZ /d  /f"
    assert (audio in calls) == silenced
    assert "reg add HKCU\\Software\\Wine\\X11 Driver /v Managed /t REG_SZ /d N /f" in calls


def _build_tree(top, exe=b"MZ new", pictures=("p0001.dat",)):
    (top / "win").mkdir(parents=True)
    (top / "win" / "Vellora2.exe").write_bytes(exe)
    data2 = top / "assets" / "data2"
    data2.mkdir(parents=True)
    for name in pictures:
        (data2 / name).write_bytes(b"picture " + name.encode())
    (top / "assets" / "Vellora2.mid").write_bytes(b"MThd")
    (top / "assets" / "CREDITS.txt").write_text("credits\n")


@pytest.mark.parametrize("xdg,expected", [
    ("data", "data/Vellora2"),
    (None, "home/.local/share/Vellora2"),
    ("relative/dir", "home/.local/share/Vellora2"),  # only an absolute path counts
], ids=["xdg", "unset", "relative"])
def test_album_is_refreshed_in_the_data_folder_and_keeps_the_pages(tmp_path, xdg, expected):
    build = tmp_path / "build"
    _build_tree(build)
    env = dict(os.environ, HOME=str(tmp_path / "home"))
    env.pop("XDG_DATA_HOME", None)
    if xdg:
        env["XDG_DATA_HOME"] = str(tmp_path / xdg) if xdg == "data" else xdg
    album = tmp_path / expected
    # What an earlier run left: an older program and a picture no longer made, the pages
    # and the hints already shown.
    (album / "data2").mkdir(parents=True)
    (album / "data2" / "gone.dat").write_bytes(b"old")
    (album / "Vellora2.exe").write_bytes(b"MZ old")
    (album / "save2").mkdir()
    (album / "save2" / "page01.sav").write_bytes(b"a child's page")
    (album / "options2.dta").write_bytes(b"hints")
    r = subprocess.run(["sh", os.path.join(SCRIPTS, "place.sh"), str(build)], env=env,
                       cwd=str(tmp_path), capture_output=True, text=True, timeout=60)
    assert r.returncode == 0, r.stderr
    assert r.stdout == str(album) + "\n"
    assert (album / "Vellora2.exe").read_bytes() == b"MZ new"
    assert (album / "Vellora2.mid").read_bytes() == b"MThd"
    assert (album / "CREDITS.txt").exists()
    assert sorted(os.listdir(album / "data2")) == ["p0001.dat"]
    assert (album / "save2" / "page01.sav").read_bytes() == b"a child's page"
    assert (album / "options2.dta").read_bytes() == b"hints"
    assert sorted(os.listdir(album)) == ["CREDITS.txt", "Vellora2.exe", "Vellora2.mid", "data2",
                                         "options2.dta", "save2"]


def test_album_kept_in_the_build_tree_before_moves_to_the_data_folder_once(tmp_path):
    build = tmp_path / "build"
    _build_tree(build)
    (build / "run" / "save2").mkdir(parents=True)
    (build / "run" / "save2" / "page02.sav").write_bytes(b"an older page")
    (build / "run" / "options2.dta").write_bytes(b"old hints")
    env = dict(os.environ, XDG_DATA_HOME=str(tmp_path / "data"))
    place = ["sh", os.path.join(SCRIPTS, "place.sh"), str(build)]
    subprocess.run(place, env=env, check=True, capture_output=True, timeout=60)
    album = tmp_path / "data" / "Vellora2"
    assert (album / "save2" / "page02.sav").read_bytes() == b"an older page"
    assert (album / "options2.dta").read_bytes() == b"old hints"
    # Once the album lives here, the old copy no longer counts.
    (album / "save2" / "page02.sav").write_bytes(b"today's page")
    subprocess.run(place, env=env, check=True, capture_output=True, timeout=60)
    assert (album / "save2" / "page02.sav").read_bytes() == b"today's page"


def test_run_without_a_display_says_so_before_building(tmp_path):
    build = tmp_path / "build"
    env = dict(os.environ, HOME=str(tmp_path))
    env.pop("DISPLAY", None)
    r = subprocess.run(["sh", os.path.join(SCRIPTS, "run.sh"), str(build), "2"], env=env,
                       capture_output=True, text=True, timeout=60)
    assert r.returncode == 1
    assert r.stderr.startswith("run: no X display (DISPLAY is not set).\n")
    assert r.stdout == ""
    assert not build.exists()


@pytest.mark.parametrize("ready", [False, True], ids=["first-start", "prefix-made"])
def test_first_start_says_wine_is_being_set_up(machine, ready):
    machine.devices(CARD + ("seq",))
    machine.sequencer(MIDI_THROUGH + FLUID)
    if not ready:
        (machine.prefix / ".vellora-ready").unlink()
    r = machine.play(str(machine.album))
    calls = [c.split("|")[1] for c in machine.wine_calls()]
    start = ["explorer /desktop=Vellora2,1024x768 Vellora2.exe", "--stop"]
    if ready:
        assert (r.stdout, calls) == ("", start)
    else:
        # One line, and the prefix is made before the album's window is asked for.
        assert r.stdout == ("play: setting up Wine for Vellora 2 (once, about 15 s; "
                            "Wine shows a small box meanwhile)\n")
        assert calls == ["cmd /c exit"] + start


@pytest.mark.parametrize("cache,expected", [("cache", "cache/Vellora2/wineprefix"),
                                            (None, "home/.cache/Vellora2/wineprefix")],
                         ids=["xdg", "unset"])
def test_make_run_plays_in_a_prefix_outside_the_build_tree(tmp_path, cache, expected):
    # run.sh with everything it calls stood in for: the package check, make, and a play.sh that
    # prints the prefix it is given.
    src = tmp_path / "src"
    (src / "scripts").mkdir(parents=True)
    for name in ("run.sh", "stage.sh"):
        with open(os.path.join(SCRIPTS, name)) as f:
            _script(src / "scripts" / name, f.read())
    _script(src / "scripts" / "install-deps.sh", "#!/bin/sh\n")
    _script(src / "scripts" / "place.sh", '#!/bin/sh\necho "$FAKE/album"\n')
    _script(src / "scripts" / "play.sh", '#!/bin/sh\necho "prefix $WINEPREFIX"\n')
    bindir = tmp_path / "bin"
    bindir.mkdir()
    _script(bindir / "make", "#!/bin/sh\n")
    env = dict(os.environ, PATH=str(bindir) + os.pathsep + os.environ["PATH"], DISPLAY=":99",
               HOME=str(tmp_path / "home"), FAKE=str(tmp_path))
    env.pop("XDG_CACHE_HOME", None)
    if cache:
        env["XDG_CACHE_HOME"] = str(tmp_path / cache)
    r = subprocess.run(["sh", str(src / "scripts" / "run.sh"), str(tmp_path / "build"), "1"], env=env,
                       capture_output=True, text=True, timeout=60)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines()[-1] == "prefix %s" % (tmp_path / expected)


FAKE_CONVERT = """#!/bin/sh
for a; do out=$a; done
for n in 0 1 2; do printf '%s' $((16 << n)) >"$(printf "$out" $n)"; done
"""
FAKE_IDENTIFY = """#!/bin/sh
for a; do f=$a; done
cat "$f"
"""


def test_uninstall_takes_away_what_install_added_and_keeps_the_album(tmp_path):
    build = tmp_path / "build"
    _build_tree(build)
    (build / "win" / "wine-run.sh").write_text("#!/bin/sh\n")
    (build / "assets" / "resources").mkdir()
    (build / "assets" / "resources" / "Vellora2.ico").write_bytes(b"icon")
    bindir = tmp_path / "bin"
    bindir.mkdir()
    _script(bindir / "convert", FAKE_CONVERT)
    _script(bindir / "identify", FAKE_IDENTIFY)
    data = tmp_path / "data"
    env = dict(os.environ, PATH=str(bindir) + os.pathsep + os.environ["PATH"], XDG_DATA_HOME=str(data))
    # Another program's icon, in a size folder the album's icon shares.
    other = data / "icons" / "hicolor" / "32x32" / "apps" / "other.png"
    other.parent.mkdir(parents=True)
    other.write_bytes(b"other")
    before = {p for p in data.rglob("*")}

    def run(*args):
        r = subprocess.run(["sh", *args], env=env, capture_output=True, text=True, timeout=60)
        assert r.returncode == 0, r.stderr
        return r.stdout

    home = run(os.path.join(SCRIPTS, "place.sh"), str(build)).strip()
    album = {p for p in data.rglob("*")}
    (data / "Vellora2" / "save2").mkdir()
    (data / "Vellora2" / "save2" / "page01.sav").write_bytes(b"a child's page")
    album.add(data / "Vellora2" / "save2")
    album.add(data / "Vellora2" / "save2" / "page01.sav")
    run(os.path.join(SCRIPTS, "launcher.sh"), str(build), home)
    added = {p for p in data.rglob("*")} - album
    assert data / "applications" / "vellora2.desktop" in added
    assert data / "icons" / "hicolor" / "64x64" / "apps" / "vellora2.png" in added
    assert data / "Vellora2" / "Vellora2.sh" in added
    out = run(os.path.join(SCRIPTS, "uninstall.sh"))
    assert {p for p in data.rglob("*")} == album | {data / "applications"}
    assert before <= album
    assert out == ("uninstall: the launcher, its icons and start scripts are gone\n"
                   "uninstall: the pages stay in %s/save2/ (delete %s to remove the album too)\n"
                   % (home, home))
    # Twice is harmless.
    run(os.path.join(SCRIPTS, "uninstall.sh"))


FAKE_MAKE_BUILD = """#!/bin/sh
echo "make $*" >>"$FAKE/make.log"
echo "lots of compiler output"
for a; do case $a in
  assets) mkdir -p "$BUILD/assets/data2"
          i=0; while [ $i -lt 474 ]; do : >"$BUILD/assets/data2/p$i.dat"; i=$((i + 1)); done
          echo MThd >"$BUILD/assets/Vellora2.mid"; echo credits >"$BUILD/assets/CREDITS.txt" ;;
  program) mkdir -p "$BUILD/win"; echo MZ >"$BUILD/win/Vellora2.exe" ;;
esac; done
"""
# Records its arguments and writes the setup program it is asked for.
FAKE_MAKENSIS = """#!/bin/sh
printf '%s\n' "$@" >"$FAKE/makensis.log"
for a; do case $a in -DOUTFILE=*) echo MZ >"${a#-DOUTFILE=}" ;; esac; done
"""


def test_dist_builds_the_program_alone_one_line_a_stage(tmp_path):
    bindir = tmp_path / "bin"
    bindir.mkdir()
    _script(bindir / "make", FAKE_MAKE_BUILD)
    _script(bindir / "makensis", FAKE_MAKENSIS)
    _script(bindir / "dpkg-query", "#!/bin/sh\nprintf 'install ok installed'\n")
    build, dist = tmp_path / "build", tmp_path / "dist"
    env = dict(os.environ, PATH=str(bindir) + os.pathsep + os.environ["PATH"], FAKE=str(tmp_path),
               BUILD=str(build))
    r = subprocess.run(["sh", os.path.join(SCRIPTS, "dist.sh"), "--build", str(build), str(dist), "3"],
                       env=env, capture_output=True, text=True, timeout=120)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["dist: making the pictures, sounds and music",
                                     "dist: building Vellora2.exe",
                                     "dist: %s/Vellora2, %s/Vellora2.zip and %s/Vellora2-setup.exe"
                                     % (dist, dist, dist)]
    targets = [c.split()[3] for c in (tmp_path / "make.log").read_text().splitlines()]
    assert targets == ["assets", "program"]
    assert "lots of compiler output" in (build / "dist-build.log").read_text()
    assert (dist / "Vellora2.zip").exists() and (dist / "Vellora2" / "Vellora2.exe").exists()
    # The setup program packs the folder just made, with the version of the program's version
    # resource and the program's icon.
    version = re.search(r'#define VELLORA_VERSION_TEXT "(.*)"',
                        open(os.path.join(SCRIPTS, "..", "resources", "resource.h")).read()).group(1)
    args = (tmp_path / "makensis.log").read_text().splitlines()
    assert {"-DVERSION=" + version, "-DPACKAGE=%s/Vellora2" % dist,
            "-DICON=%s/assets/resources/Vellora2.ico" % build,
            "-DOUTFILE=%s/Vellora2-setup.exe" % dist} <= set(args)
    assert args[-1].endswith("resources/Vellora2-setup.nsi")
    assert (dist / "Vellora2-setup.exe").exists()
