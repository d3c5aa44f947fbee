"""The six sound effects, heard: the album plays through Wine's PulseAudio driver into a
private PulseAudio server with a null sink, the sink's monitor is recorded, and each effect a
child's action asks for shows in the recording as a burst of nearly its whole length, in the
order the actions came. The album runs in a Wine prefix of its own with Wine's audio on, as
make run's prefix has it.

How it listens matters: a null sink that nobody asks for a short latency renders up to two
seconds ahead, and sound that starts within that stretch never reaches a recording of its
monitor, so the recorder asks for 2 ms fragments and has run for a second before anything
plays."""

import os
import shutil
import struct
import subprocess
import tempfile
import wave

import pytest

import vellora_e2e as v
from vellora_e2e import bare, sticker_of
from vellora_e2e.processes import end_process, poll

TIME_LIMIT = 300
RATE = 44100
# What counts as sound: 3 % of full scale, which the clips' quiet ends stay above while they
# are heard; a gap shorter than 20 ms is still the same burst.
LEVEL = 0.03
BRIDGE = 0.02
CLIPS = ["ClearWAVE", "FlipWAVE", "PeelWAVE", "RemoveWAVE", "StickWAVE", "SelectWAVE"]


def bursts(samples, rate, level=LEVEL, bridge=BRIDGE):
    """(start, end) in seconds of every run of samples (floats in -1..1) louder than level."""
    found, start, last = [], None, None
    gap = int(bridge * rate)
    for i, x in enumerate(samples):
        if abs(x) > level:
            if start is None:
                start = i
            elif i - last > gap:
                found.append((start / rate, last / rate))
                start = i
            last = i
    if start is not None:
        found.append((start / rate, last / rate))
    return found


def offset_blocks(samples, rate):
    """The 5 ms stretches whose mean lies beyond half of full scale: the clips are tones about
    zero, so such a stretch is a step of the signal itself, heard as a click. Wine's PulseAudio
    driver pads an 8-bit stream that runs dry with zero bytes, which in 8-bit samples are full
    scale: one such click follows each effect. Printed, not failed: it is Wine's own."""
    n = int(0.005 * rate)
    return [i / rate for i in range(0, len(samples) - n, n)
            if abs(sum(samples[i:i + n]) / n) > 0.5]


def without_clicks(samples, rate):
    """The samples with every click made silent: what is left is the effects' own sound. A
    click sits at full scale, where no clip reaches (they peak at 0.8); 1.5 ms on each side
    of it is its edge."""
    edge = int(0.0015 * rate)
    out = list(samples)
    last = -1
    for i, x in enumerate(samples):
        if abs(x) >= 0.95:
            lo = max(0, i - edge, last + 1)
            hi = min(len(out), i + edge + 1)
            out[lo:hi] = [0.0] * (hi - lo)
            last = hi - 1
    return out


def clip_samples(name):
    with wave.open(os.path.join(os.environ["VELLORA_ASSET_DIR"], "resources", name + ".wav")) as w:
        rate = w.getframerate()
        data = w.readframes(w.getnframes())
    return [(b - 128) / 128.0 for b in data], rate


def clip_span(name):
    """How long the clip's sound lasts by the same measure as the recording's bursts."""
    samples, rate = clip_samples(name)
    found = bursts(samples, rate)
    return found[-1][1] - found[0][0]


def envelope(samples, rate, ms=1):
    n = max(1, int(rate * ms / 1000))
    return [max(abs(x) for x in samples[i:i + n]) for i in range(0, len(samples) - n + 1, n)]


def heard_share(name, recorded):
    """The share of the clip's sounding milliseconds that the recorded stretch holds at no
    less than half their loudness, with the clip laid where it matches the recording best.
    A lost start or end shows as a share below one, whatever the level of the clip's tail."""
    samples, rate = clip_samples(name)
    clip = envelope(samples, rate)
    rec = envelope(recorded, RATE)
    best, share = -1.0, 0.0
    for off in range(-len(clip), len(rec)):
        score, kept, sounding = 0.0, 0, 0
        for i, c in enumerate(clip):
            r = rec[off + i] if 0 <= off + i < len(rec) else 0.0
            score += c * r
            if c > LEVEL:
                sounding += 1
                kept += r >= 0.5 * c
        if score > best:
            best, share = score, kept / sounding
    return share


class PrivatePulse:
    """A PulseAudio server of our own: one null sink, a native socket in our own folder, no
    other modules; its monitor recorded into a raw file while it runs."""

    def __init__(self, root):
        self.root = root
        os.makedirs(os.path.join(root, "state"), exist_ok=True)
        # A unix socket path has room for about 100 bytes: keep it short whatever the build path.
        self.rundir = tempfile.mkdtemp(prefix="vpulse-")
        self.sock = os.path.join(self.rundir, "native")
        conf = os.path.join(root, "server.pa")
        with open(conf, "w") as f:
            f.write("load-module module-null-sink sink_name=album rate=%d\n"
                    "load-module module-native-protocol-unix auth-anonymous=1 socket=%s\n"
                    "set-default-sink album\n" % (RATE, self.sock))
        self.env = dict(os.environ, PULSE_SERVER="unix:" + self.sock,
                        PULSE_RUNTIME_PATH=self.rundir,
                        PULSE_STATE_PATH=os.path.join(root, "state"),
                        PULSE_COOKIE=os.path.join(root, "cookie"))
        self.log = open(os.path.join(root, "pulseaudio.log"), "wb")
        self.recorder = None
        # -n: none of the system's default.pa; as root it runs as a per-user server all the same.
        self.proc = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--system=no",
             "--disallow-exit", "--use-pid-file=no", "-F", conf, "--log-target=stderr"],
            env=self.env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        ok = poll(lambda: self.proc.poll() is not None or subprocess.run(
            ["pactl", "info"], env=self.env, capture_output=True).returncode == 0, timeout=20)
        if not ok or self.proc.poll() is not None:
            self.stop()
            raise RuntimeError("private pulseaudio did not come up; see %s" % self.log.name)

    def record(self, path):
        """Starts recording the sink's monitor (mono, 16 bit) and returns once samples flow.
        The sink renders as far ahead as the shortest latency asked of it, and what starts
        within a stretch already rendered misses its monitor: a 2 ms fragment keeps that to
        about a millisecond."""
        self.raw = path
        self.out = open(path, "wb")
        self.recorder = subprocess.Popen(
            ["parec", "--latency-msec=2", "-d", "album.monitor", "--channels=1",
             "--rate=%d" % RATE, "--format=s16le"], env=self.env, stdin=subprocess.DEVNULL,
            stdout=self.out, stderr=self.log)
        # A sink that ran with a long latency before the recorder came still renders ahead
        # for a while: a second of recording lets it settle before anything plays.
        assert poll(lambda: os.path.getsize(path) > 2 * RATE, timeout=60), \
            "the recorder wrote nothing"

    def samples(self, since=0.0):
        with open(self.raw, "rb") as f:
            f.seek(int(since * RATE) * 2)
            data = f.read()
        data = data[:len(data) // 2 * 2]
        return [x / 32768.0 for x in struct.unpack("<%dh" % (len(data) // 2), data)]

    def recorded(self):
        return os.path.getsize(self.raw) // 2 / RATE

    def stop(self):
        end_process(self.recorder)
        self.recorder = None
        if getattr(self, "out", None):
            self.out.close()
        end_process(self.proc)
        self.proc = None
        self.log.close()
        shutil.rmtree(self.rundir, ignore_errors=True)


@pytest.fixture(scope="module")
def pulse(request):
    if not shutil.which("pulseaudio") or not shutil.which("parec"):
        pytest.fail("pulseaudio and pulseaudio-utils are not installed", pytrace=False)
    work = os.path.join(os.environ.get("E2E_WORK") or
                        os.path.join(os.path.dirname(os.environ["WINE_RUN"]), "e2e"),
                        request.module.__name__ + "-pulse")
    shutil.rmtree(work, ignore_errors=True)
    p = PrivatePulse(work)
    yield p
    p.stop()


@pytest.fixture(scope="module")
def suite(request, pulse):
    """The suite's X server and a Wine prefix with sound, the album's output going to the
    private server."""
    import conftest
    keep = dict(os.environ)
    os.environ.update({k: pulse.env[k] for k in ("PULSE_SERVER", "PULSE_RUNTIME_PATH",
                                                 "PULSE_STATE_PATH", "PULSE_COOKIE")})
    os.environ["VELLORA_SOUND"] = "1"
    # Its own prefix: the suite's other prefixes are made with Wine's audio off.
    os.environ["E2E_PREFIX"] = os.path.join(os.path.dirname(os.environ["WINE_RUN"]),
                                            "wineprefix-sound")
    try:
        s = conftest._suite(request, with_printer=False)
    finally:
        os.environ.clear()
        os.environ.update(keep)
    yield s
    s.close()


class Listener:
    """Waits, after each action, until its sound has been recorded and has ended, so that
    the next action never cuts it off; keeps every burst heard."""

    def __init__(self, pulse):
        self.pulse = pulse
        self.heard = []
        self.mark = pulse.recorded()

    def after(self, what, timeout=20):
        """Returns once sound begun after the last mark has been followed by silence; the
        action's sound is everything heard from then on, from its first to its last sample
        (a clip may have short quiet stretches inside)."""
        def ended():
            found = bursts(without_clicks(self.pulse.samples(self.mark), RATE), RATE)
            if found and self.pulse.recorded() - self.mark - found[-1][1] > 0.25:
                return found
            return None
        found = poll(ended, timeout=timeout, interval=0.1)
        if found:
            a, b = found[0][0], found[-1][1]
            stretch = without_clicks(self.pulse.samples(self.mark), RATE)
            stretch = stretch[max(0, int((a - 0.05) * RATE)):int((b + 0.05) * RATE)]
            self.heard.append((what, self.mark + a, b - a, heard_share(what, stretch)))
        else:
            self.heard.append((what, None, 0.0, 0.0))
        self.mark = self.pulse.recorded()


PLAYED = ["SelectWAVE", "PeelWAVE", "StickWAVE", "FlipWAVE", "RemoveWAVE", "PeelWAVE",
          "StickWAVE", "ClearWAVE"]


def test_each_effect_is_heard_whole_in_the_order_played(pulse, album, screens, desk, suite):
    if not os.path.exists("/dev/snd/seq"):
        print("no ALSA sequencer here: the music stays silent, the effects play")
    pulse.record(os.path.join(pulse.root, "monitor.raw"))
    album.start()
    screens.to_book_by_click()
    ear = Listener(pulse)
    desk.move(v.SCENE_X + 700, v.SCENE_Y + 500)

    screens.click_tab(v.IDM_CATEGORY_FIRST + 1)     # another sheet
    ear.after("SelectWAVE")
    slot = v.IDM_SLOT_FIRST
    sid = sticker_of(slot, category=2)
    x, y = v.slot_pos(slot)
    desk.click(x + 30, y + 30)                       # peel it off the sheet
    ear.after("PeelWAVE")
    screens.carry_to(420, 300)
    desk.click(v.SCENE_X + 420, v.SCENE_Y + 300)     # stick it down
    ear.after("StickWAVE")
    sx, sy = screens.placed_at(sid, 420, 300)
    assert screens.wait_sticker(sid, sx, sy)[0] >= 0.97, "the sticker was not put down"
    grip = screens.grip(sid, sx, sy)
    desk.click(*grip, button=3)                      # flip it
    ear.after("FlipWAVE")
    desk.key("r")
    desk.click(*grip, button=3)                      # remove it
    ear.after("RemoveWAVE")
    assert screens.wait(bare(screens, 1, sid, sx, sy))[0] >= 0.99, "the sticker was not removed"
    desk.click(v.SCENE_X + 700, v.SCENE_Y + 120, button=3)   # a miss ends remove mode
    desk.click(x + 30, y + 30)                       # a second one, for the clear
    ear.after("PeelWAVE")
    screens.carry_to(300, 250)
    desk.click(v.SCENE_X + 300, v.SCENE_Y + 250)
    ear.after("StickWAVE")
    screens.press_command(v.IDM_CLEAR)               # clear the page
    ear.after("ClearWAVE")

    everything = pulse.samples()
    clicks = offset_blocks(everything, RATE)
    print("max amplitude %.3f over %.1f s recorded; %d stretches of 5 ms off centre (clicks)" %
          (max((abs(s) for s in everything), default=0.0), pulse.recorded(), len(clicks)))
    for what, at, length, share in ear.heard:
        print("%-10s at %s  burst %.3f s, clip %.3f s, %3.0f %% of it heard" % (
            what, "%.3f s" % at if at is not None else "-", length, clip_span(what), 100 * share))
    assert [h[0] for h in ear.heard] == PLAYED
    assert all(h[1] is not None for h in ear.heard), "not heard: %r" % ear.heard
    for what, at, length, share in ear.heard:
        assert share >= 0.9, "%s at %.3f s: %.0f %% of it heard" % (what, at, 100 * share)
    assert set(PLAYED) == set(CLIPS)
