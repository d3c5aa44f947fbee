"""Driving the real Vellora2.exe under Wine on a private X server, as a person would.

The harness owns everything it starts and ends each of them by its own handle: its Xvfb (by
PID), its Wine prefix's processes (wineserver -k with that prefix only), its cupsd (by PID)
and the programs it launched (by PID). Expected pictures come from the very data files and
resource bitmaps the program draws, so the checks hold whatever the generated art looks like.
"""

import io
import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time

from PIL import Image

WINESERVER = "/usr/lib/wine/wineserver"
SCREEN_W, SCREEN_H = 1024, 768
SCENE_X, SCENE_Y, SCENE_W, SCENE_H = 90, 90, 844, 588
MAIN_TITLE = "^Vellora 2$"

# Panel geometry: position and size of each button, by command ID.
COMMANDS = {
    1001: (13, 20, 128, 50, "b0015"), 1002: (885, 15, 64, 60, "b0014"),
    1003: (416, 15, 64, 60, "b0001"), 1004: (481, 15, 64, 60, "b0003"),
    1005: (546, 15, 64, 60, "b0016"), 1006: (951, 15, 64, 60, "b0012"),
    1007: (350, 694, 64, 60, "b0018"), 1008: (609, 694, 64, 60, "b0002"),
}
TAB_X = [150, 215, 280, 345, 619, 684, 749, 814]
START_BUTTON = (450, 538, 124, 50)
PAGE_LABEL = (414, 705, 196, 40)
# A place on the top band that no button covers: keys are sent with the pointer here.
FRAME_SPOT = (300, 84)


def slot_pos(slot_id):
    """Top-left corner of sticker slot 1017..1044."""
    i = slot_id - 1017
    if i < 9:
        return 15, 109 + 65 * i
    if i < 19:
        return [15, 80, 145, 210, 275, 689, 754, 819, 884, 949][i - 9], 694
    return 949, 629 - 65 * (i - 19)


def tab_pos(tab_id):
    return TAB_X[tab_id - 1009], 9


def wine_path(unix_path):
    """How Wine names a directory outside its C: drive (the program's current directory)."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


# ---------------------------------------------------------------------------------------
# Pictures

def load_data_bitmap(path):
    """A data file: a 24-bit BMP whose signature is "V2" instead of "BM"."""
    with open(path, "rb") as f:
        raw = bytearray(f.read())
    if raw[:2] != b"V2":
        raise ValueError("%s: signature %r" % (path, bytes(raw[:2])))
    raw[:2] = b"BM"
    return Image.open(io.BytesIO(bytes(raw))).convert("RGB")


def load_bmp(path):
    return Image.open(path).convert("RGB")


def region_match(shot, x, y, pic, sx, sy, w, h, key=None, mirror=False, mask=None, step=1):
    """Share of pixels of pic's rectangle (sx, sy, w, h) found exactly at (x, y) on the shot.
    Pixels equal to key are left out (transparent); mask(px, py) may leave out more (screen
    points covered by something else); step > 1 samples a large rectangle. Returns
    (matched, compared)."""
    sp = shot.load()
    pp = pic.load()
    matched = compared = 0
    pw = pic.size[0]
    for j in range(0, h, step):
        for i in range(0, w, step):
            px, py = x + i, y + j
            if not (0 <= px < shot.size[0] and 0 <= py < shot.size[1]):
                continue
            src_x = sx + i
            if mirror:
                src_x = pw - 1 - src_x
            c = pp[src_x, sy + j]
            if key is not None and c == key:
                continue
            if mask is not None and mask(px, py):
                continue
            compared += 1
            if sp[px, py] == c:
                matched += 1
    return matched, compared


def share(result):
    matched, compared = result
    return matched / compared if compared else 0.0


MAGENTA = (255, 0, 255)


# ---------------------------------------------------------------------------------------
# Save and options files

SCENE_HEADER = struct.pack("<i8si", 8, b"VELLORA2", 512)


def parse_scene_file(data):
    """Returns the list of (id, x, y, layer, flipped) records; raises on a bad header or a
    length that is not header plus whole records."""
    if data[:16] != SCENE_HEADER:
        raise ValueError("bad scene header %r" % data[:16])
    body = data[16:]
    if len(body) % 20:
        raise ValueError("scene file of %d bytes is not whole records" % len(data))
    return [struct.unpack_from("<5i", body, k) for k in range(0, len(body), 20)]


def make_scene_file(records):
    return SCENE_HEADER + b"".join(struct.pack("<5i", *r) for r in records)


def options_bytes(flip=1, remove=1, new=1, move=1):
    return struct.pack("<i8s5i", 8, b"STKROPTN", 512, flip, remove, new, move)


# ---------------------------------------------------------------------------------------
# Processes and X

def now_ms():
    return time.monotonic() * 1000.0


def poll(fn, timeout=10.0, interval=0.05):
    """Calls fn until it returns something true; returns that, or the last value on time out."""
    end = time.monotonic() + timeout
    value = fn()
    while not value and time.monotonic() < end:
        time.sleep(interval)
        value = fn()
    return value



def end_process(proc):
    """Ends a server this suite started (by its own handle, never by name)."""
    if proc and proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()

class Xvfb:
    def __init__(self, workdir):
        self.log = open(os.path.join(workdir, "xvfb.log"), "wb")
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
             "-nolisten", "tcp"],
            pass_fds=(w,), stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        os.close(w)
        buf = b""
        end = time.monotonic() + 15
        while not buf.endswith(b"\n") and time.monotonic() < end:
            chunk = os.read(r, 32)
            if not chunk:
                break
            buf += chunk
        os.close(r)
        if not buf.strip():
            self.stop()
            raise RuntimeError("Xvfb gave no display number")
        self.display = ":" + buf.decode().strip()

    def stop(self):
        end_process(self.proc)
        self.proc = None
        self.log.close()


class PrivateCups:
    """A cupsd of our own on a unix socket, with a cups-pdf printer as its default."""

    def __init__(self, root):
        self.root = root
        for d in ("etc/ppd", "spool/tmp", "cache", "run", "log"):
            os.makedirs(os.path.join(root, d), exist_ok=True)
        # A unix socket path has room for about 100 bytes: keep it short whatever the build path.
        self.sockdir = tempfile.mkdtemp(prefix="vcups-")
        self.sock = os.path.join(self.sockdir, "cups.sock")
        with open(os.path.join(root, "etc/cupsd.conf"), "w") as f:
            f.write("LogLevel warn\nListen %s\nBrowsing No\nWebInterface No\n"
                    "<Location />\n  Order allow,deny\n  Allow from all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                    "</Policy>\n" % self.sock)
        with open(os.path.join(root, "etc/cups-files.conf"), "w") as f:
            f.write("ServerRoot {r}/etc\nRequestRoot {r}/spool\nTempDir {r}/spool/tmp\n"
                    "CacheDir {r}/cache\nStateDir {r}/run\nErrorLog {r}/log/error_log\n"
                    "AccessLog {r}/log/access_log\nPageLog {r}/log/page_log\n"
                    "SystemGroup root\n".format(r=root))
        self.out = open(os.path.join(root, "log/cupsd.out"), "wb")
        self.proc = subprocess.Popen(
            ["/usr/sbin/cupsd", "-f", "-c", os.path.join(root, "etc/cupsd.conf"),
             "-s", os.path.join(root, "etc/cups-files.conf")],
            stdin=subprocess.DEVNULL, stdout=self.out, stderr=self.out)
        env = dict(os.environ, CUPS_SERVER=self.sock)
        # lpstat -r exits 0 either way; only its words tell whether the scheduler answers.
        ready = poll(lambda: subprocess.run(["lpstat", "-r"], env=env, capture_output=True)
                     .stdout.strip() == b"scheduler is running", timeout=10)
        if not ready:
            self.stop()
            raise RuntimeError("private cupsd did not come up")
        ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
        try:
            subprocess.run(["lpadmin", "-p", "PDF", "-v", "cups-pdf:/", "-P", ppd, "-E"],
                           env=env, capture_output=True, check=True)
            subprocess.run(["lpadmin", "-d", "PDF"], env=env, capture_output=True, check=True)
        except subprocess.CalledProcessError:
            self.stop()   # nobody else would end this cupsd
            raise

    def stop(self):
        end_process(self.proc)
        self.proc = None
        self.out.close()
        shutil.rmtree(self.sockdir, ignore_errors=True)


class Desktop:
    """The X screen and the Wine session: input, screenshots, windows."""

    def __init__(self, env, workdir):
        self.env = env
        self.workdir = workdir
        self.shots = 0

    def run(self, *args, check=True, timeout=20):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                              check=check, timeout=timeout)

    def xdotool(self, *args):
        return self.run("xdotool", *[str(a) for a in args], check=False).stdout

    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "click", button)

    def down(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "mousedown", button)

    def up(self, button=1):
        self.xdotool("mouseup", button)

    def drag(self, x0, y0, x1, y1, steps=6):
        self.down(x0, y0)
        for k in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * k // steps, y0 + (y1 - y0) * k // steps)
        self.up()

    def key(self, name, at=FRAME_SPOT):
        """A key as typed with the pointer resting on the main window's frame."""
        self.move(*at)
        self.xdotool("key", name)

    def windows(self, title_regex):
        out = self.xdotool("search", "--onlyvisible", "--name", title_regex)
        return [w for w in out.split()]

    def wait_window(self, title_regex, timeout=30):
        return poll(lambda: self.windows(title_regex), timeout=timeout)

    def wait_no_window(self, title_regex, timeout=10):
        return poll(lambda: not self.windows(title_regex), timeout=timeout)

    def shot(self, save_as=None):
        """The whole screen as an RGB image (xwd is three times quicker than import)."""
        out = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True,
                             check=True).stdout
        img = parse_xwd(out)
        if save_as:
            img.save(os.path.join(self.workdir, save_as))
        return img

    def wait_shot(self, predicate, timeout=10, save_as=None):
        """Screenshots until predicate(shot) holds; returns (ok, last shot)."""
        end = time.monotonic() + timeout
        while True:
            img = self.shot()
            if predicate(img):
                ok = True
                break
            if time.monotonic() > end:
                ok = False
                break
            time.sleep(0.05)
        if save_as or not ok:
            self.shots += 1
            name = save_as or ("timeout-%02d.png" % self.shots)
            img.save(os.path.join(self.workdir, name))
        return ok, img


def parse_xwd(data):
    header_size, version = struct.unpack_from(">II", data, 0)
    if version != 7:
        raise ValueError("xwd version %d" % version)
    fields = struct.unpack_from(">25I", data, 0)
    width, height = fields[4], fields[5]
    byte_order = fields[7]
    bits_per_pixel = fields[11]
    bytes_per_line = fields[12]
    ncolors = fields[19]
    offset = header_size + ncolors * 12
    if bits_per_pixel != 32:
        raise ValueError("xwd %d bits per pixel" % bits_per_pixel)
    raw = data[offset:offset + bytes_per_line * height]
    mode = "BGRX" if byte_order == 0 else "XRGB"
    return Image.frombuffer("RGB", (width, height), raw, "raw", mode, bytes_per_line, 1)


class Album:
    """One run of Vellora2.exe in its own start directory."""

    def __init__(self, suite, home):
        self.suite = suite
        self.home = home
        self.proc = None
        self.out = None

    # -- files in the start directory
    def path(self, *parts):
        return os.path.join(self.home, *parts)

    def read(self, *parts):
        with open(self.path(*parts), "rb") as f:
            return f.read()

    def write(self, data, *parts):
        os.makedirs(os.path.dirname(self.path(*parts)), exist_ok=True)
        with open(self.path(*parts), "wb") as f:
            f.write(data)

    def scene(self, index):
        name = ["buy_me.sav", "page01.sav", "page02.sav"][index]
        return parse_scene_file(self.read("save2", name))

    # -- the process
    def start(self, wait=True):
        assert self.proc is None or self.proc.poll() is not None
        self.out = open(self.path("wine.out"), "ab")
        self.proc = subprocess.Popen([self.suite.wine_run, "Vellora2.exe"], cwd=self.home,
                                     env=self.suite.env, stdin=subprocess.DEVNULL,
                                     stdout=self.out, stderr=self.out)
        if wait:
            assert self.suite.desk.wait_window(MAIN_TITLE, timeout=30), \
                "no visible window titled 'Vellora 2' within 30 s"
        return self

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_exit(self, timeout=15):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.running():
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait(10)
        if self.out:
            self.out.close()
            self.out = None


class Suite:
    """Everything one pytest process shares: the X server, the Wine prefix, the assets."""

    def __init__(self, exe, assets, wine_run, work, helpers, with_printer=False):
        self.exe = exe
        self.assets = assets
        self.wine_run = wine_run
        self.work = work
        self.helpers = helpers
        self.prefix = os.path.join(os.path.dirname(wine_run), "wineprefix-e2e")
        self.xvfb = None
        self.cups = None
        self.albums = []
        self.pictures = {}
        os.makedirs(work, exist_ok=True)
        self.env = dict(os.environ)
        self.env["WINEPREFIX"] = self.prefix
        self.env.pop("WINEDEBUG", None)
        try:
            self._stop_wine()          # a server left by an interrupted run has another DISPLAY
            self.xvfb = Xvfb(work)
            self.env["DISPLAY"] = self.xvfb.display
            if with_printer:
                self.cups = PrivateCups(os.path.join(work, "cups"))
                self.env["CUPS_SERVER"] = self.cups.sock
            # Makes the prefix if it is new and starts its session on our display.
            subprocess.run([wine_run, "cmd", "/c", "exit"], env=self.env, cwd=work,
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=180)
        except BaseException:
            self.close()
            raise
        self.desk = Desktop(self.env, work)

    def _stop_wine(self):
        if os.path.isdir(self.prefix):
            subprocess.run([WINESERVER, "-k"], env=self.env, capture_output=True, timeout=30)

    def close(self):
        for album in self.albums:
            album.kill()
        self._stop_wine()
        if self.cups:
            self.cups.stop()
        if self.xvfb:
            self.xvfb.stop()

    # -- start directories
    def new_home(self, name, options=None, scenes=None, link_data=True):
        """A start directory holding Vellora2.exe, data2/ and the music. options: bytes of
        options2.dta, or None for none (the first run). scenes: {index: bytes}."""
        home = os.path.join(self.work, name)
        shutil.rmtree(home, ignore_errors=True)
        os.makedirs(os.path.join(home, "data2"))
        shutil.copy2(self.exe, os.path.join(home, "Vellora2.exe"))
        src = os.path.join(self.assets, "data2")
        for f in os.listdir(src):
            if link_data:
                try:
                    os.link(os.path.join(src, f), os.path.join(home, "data2", f))
                    continue
                except OSError:
                    pass
            shutil.copy2(os.path.join(src, f), os.path.join(home, "data2", f))
        shutil.copy2(os.path.join(self.assets, "Vellora2.mid"), home)
        if options is not None:
            with open(os.path.join(home, "options2.dta"), "wb") as f:
                f.write(options)
        for index, data in (scenes or {}).items():
            os.makedirs(os.path.join(home, "save2"), exist_ok=True)
            name = ["buy_me.sav", "page01.sav", "page02.sav"][index]
            with open(os.path.join(home, "save2", name), "wb") as f:
                f.write(data)
        album = Album(self, home)
        self.albums.append(album)
        return album

    # -- pictures the program draws
    def data(self, name):
        """A data file's picture by its base name, e.g. "b0013"."""
        if name not in self.pictures:
            self.pictures[name] = load_data_bitmap(os.path.join(self.assets, "data2", name + ".dat"))
        return self.pictures[name]

    def resource(self, name):
        key = "res:" + name
        if key not in self.pictures:
            self.pictures[key] = load_bmp(os.path.join(self.assets, "resources", name + ".bmp"))
        return self.pictures[key]

    def sticker_name(self, sticker_id):
        return "s%02d%02d" % (sticker_id // 28 + 1, sticker_id % 28 + 1)

    # -- the helper that looks from inside the Wine session
    def probe(self, *args, timeout=30):
        exe = self.helpers.get("WinProbe")
        if not exe:
            raise RuntimeError("the WinProbe helper was not built")
        r = subprocess.run([self.wine_run, exe] + [str(a) for a in args], env=self.env,
                           capture_output=True, text=True, timeout=timeout,
                           stdin=subprocess.DEVNULL, cwd=self.work)
        return r.returncode, r.stdout.replace("\r", "")


class FileHold:
    """Another program holding a file of the album open without read sharing (the WinProbe
    helper inside the same Wine session), until release()."""

    def __init__(self, suite, path):
        exe = suite.helpers.get("WinProbe")
        if not exe:
            raise RuntimeError("the WinProbe helper was not built")
        self.proc = subprocess.Popen([suite.wine_run, exe, "hold", wine_path(path)],
                                     env=suite.env, cwd=suite.work, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        line = self.proc.stdout.readline()
        if not line.startswith(b"held"):
            self.release()
            raise RuntimeError("WinProbe hold %s: %r" % (path, line))

    def release(self):
        if self.proc.poll() is None:
            try:
                self.proc.stdin.write(b"\n")
                self.proc.stdin.close()
            except OSError:
                pass
            try:
                self.proc.wait(30)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc.stdout.close()


def fields(line):
    """'a=1 b=2 title=Vellora 2' -> dict; a title= or text= field takes the rest of the line."""
    out = {}
    rest = line.strip()
    while rest:
        key, _, rest = rest.partition("=")
        if key in ("title", "text"):
            out[key] = rest
            break
        value, _, rest = rest.partition(" ")
        out[key] = value
    return out


# ---------------------------------------------------------------------------------------
# What the screens look like, and what a person does on them

class Screens:
    """Checks of the screen against the pictures the program draws from, and the actions of
    a person on the title and book screens. Scene points (sx, sy) are in the scene window's
    client coordinates; the scene window sits at (90, 90) on the screen."""

    def __init__(self, suite):
        self.s = suite
        self.d = suite.desk

    # -- checks; each returns the share of matching pixels
    def title_match(self, shot):
        b = share(region_match(shot, *START_BUTTON[:2], self.s.data("b0013"), 0, 0, 124, 50))
        # A band of the title picture above the button.
        t = share(region_match(shot, 282, 150, self.s.data("m0005"), 0, 0, 460, 40))
        return min(b, t)

    def title_background_match(self, shot):
        """The tile's top-left 8 x 8 block repeated, checked on the left and right of the title."""
        tile = self.s.data("m0001").crop((0, 0, 8, 8))
        sp, tp = shot.load(), tile.load()
        matched = compared = 0
        for (x0, x1) in ((0, 282), (742, SCREEN_W)):
            for y in range(0, SCREEN_H, 3):
                for x in range(x0, x1, 3):
                    compared += 1
                    matched += sp[x, y] == tp[x % 8, y % 8]
        return matched / compared

    def page_label_match(self, shot, index):
        x, y, w, h = PAGE_LABEL
        return share(region_match(shot, x, y, self.s.data("b0017"), 0, 40 * index, w, h))

    def bands_match(self, shot):
        top = share(region_match(shot, 300, 76, self.s.data("m0006"), 300, 76, 100, 14))
        left = share(region_match(shot, 0, 100, self.s.data("m0003"), 0, 10, 14, 560))
        right = share(region_match(shot, 1010, 100, self.s.data("m0003"), 90 + 76, 10, 14, 560))
        return min(top, left, right)

    def book_match(self, shot):
        return self.bands_match(shot)

    def command_state_match(self, shot, command, down):
        x, y, w, h, pic = COMMANDS[command]
        return share(region_match(shot, x, y, self.s.data(pic), 0, h if down else 0, w, h))

    def tab_state_match(self, shot, tab, down):
        x, y = tab_pos(tab)
        pic = "b%04d" % (tab - 1009 + 4)
        return share(region_match(shot, x, y, self.s.data(pic), 0, 65 if down else 0, 60, 65))

    def slot_match(self, shot, slot, category, cell):
        """cell 0 normal, 1 hover, 2 pressed, 3 peeled."""
        x, y = slot_pos(slot)
        pic = "b0%d%02d" % (category, slot - 1016)
        return share(region_match(shot, x, y, self.s.data(pic), 60 * cell, 0, 60, 60))

    def background_match(self, shot, index, rect):
        """rect: a scene rectangle (sx, sy, w, h) expected to show the bare background."""
        sx, sy, w, h = rect
        return share(region_match(shot, SCENE_X + sx, SCENE_Y + sy, self.s.data("p%04d" % index),
                                  sx, sy, w, h, step=2 if w * h > 20000 else 1))

    def sticker_size(self, sticker_id):
        return self.s.data(self.s.sticker_name(sticker_id)).size

    def sticker_match(self, shot, sticker_id, x, y, flipped=False):
        """The sticker's opaque pixels with its left top at scene (x, y)."""
        pic = self.s.data(self.s.sticker_name(sticker_id))
        w, h = pic.size
        return share(region_match(shot, SCENE_X + x, SCENE_Y + y, pic, 0, 0, w, h,
                                  key=MAGENTA, mirror=flipped))

    def dialog_match(self, shot, name, ending=False):
        pic = self.s.resource(name)
        if ending:
            return share(region_match(shot, 0, 0, pic, 0, 0, 1024, 690, step=5))
        x, y = (SCREEN_W - 360) // 2, (SCREEN_H - 360) // 2
        return share(region_match(shot, x, y, pic, 0, 0, 360, 290, step=2))

    def wait(self, check, timeout=10, threshold=0.97, save_as=None):
        """Waits until check(shot) reaches threshold; returns (share, shot)."""
        best = [0.0]

        def ok(img):
            best[0] = check(img)
            return best[0] >= threshold
        _, img = self.d.wait_shot(ok, timeout=timeout, save_as=save_as)
        return best[0], img

    # -- actions
    def to_book_by_click(self):
        x, y, w, h = START_BUTTON
        assert self.wait(self.title_match)[0] >= 0.97, "title screen not shown"
        self.d.click(x + w // 2, y + h // 2)
        got, _ = self.wait(self.book_match)
        assert got >= 0.97, "book screen not shown after clicking Start (%.3f)" % got

    def press_command(self, command):
        x, y, w, h, _ = COMMANDS[command]
        self.d.click(x + w // 2, y + h // 2)

    def click_tab(self, tab):
        x, y = tab_pos(tab)
        self.d.click(x + 30, y + 32)

    def peel(self, slot, sx, sy):
        """Clicks a sticker slot, carries the new sticker to scene (sx, sy) and clicks it down."""
        x, y = slot_pos(slot)
        self.d.click(x + 30, y + 30)
        self.carry_to(sx, sy)
        self.d.click(SCENE_X + sx, SCENE_Y + sy)

    def carry_to(self, sx, sy):
        # A few moves, as a hand would make, the last one on the target.
        self.d.move(SCENE_X + 200, SCENE_Y + 200)
        self.d.move(SCENE_X + sx + 3, SCENE_Y + sy + 2)
        self.d.move(SCENE_X + sx, SCENE_Y + sy)

    def placed_at(self, sticker_id, sx, sy):
        """Where a sticker whose centre was put at (sx, sy) has its left top."""
        w, h = self.sticker_size(sticker_id)
        return sx - w // 2, sy - h // 2

    def wait_sticker(self, sticker_id, x, y, flipped=False, timeout=10, save_as=None):
        got, img = self.wait(lambda s: self.sticker_match(s, sticker_id, x, y, flipped),
                             timeout=timeout, save_as=save_as)
        return got, img

    def quit_by_key(self, album):
        """Q, the ending dialog, Enter: returns the exit code."""
        self.d.key("q")
        got, _ = self.wait(lambda s: self.dialog_match(s, "EndingScrnDialogBkg", ending=True))
        assert got >= 0.97, "ending dialog not shown (%.3f)" % got
        self.d.key("Return", at=(200, 400))
        return album.wait_exit(20)

    # -- sticker geometry
    def grip(self, sticker_id, x, y):
        """A screen point on the sticker with left top (x, y) that is opaque whether or not the
        sticker is flipped, as near its centre as possible."""
        pic = self.s.data(self.s.sticker_name(sticker_id))
        w, h = pic.size
        p = pic.load()
        best = None
        for dy in range(-h // 3, h // 3 + 1):
            for dx in range(-w // 3, w // 3 + 1):
                px, py = w // 2 + dx, h // 2 + dy
                if p[px, py] != MAGENTA and p[w - 1 - px, py] != MAGENTA:
                    d = dx * dx + dy * dy
                    if best is None or d < best[0]:
                        best = (d, px, py)
        assert best, "sticker %d has no opaque middle" % sticker_id
        return SCENE_X + x + best[1], SCENE_Y + y + best[2]

    def asymmetry(self, sticker_id):
        pic = self.s.data(self.s.sticker_name(sticker_id))
        mirrored = pic.transpose(Image.FLIP_LEFT_RIGHT)
        a, b = pic.load(), mirrored.load()
        w, h = pic.size
        opaque = differ = 0
        for y in range(0, h, 2):
            for x in range(0, w, 2):
                if a[x, y] != MAGENTA:
                    opaque += 1
                    differ += a[x, y] != b[x, y]
        return differ / opaque if opaque else 0.0

    def most_asymmetric_slot(self, category=1):
        """The slot of a category whose sticker changes most when mirrored."""
        best = max(range(28), key=lambda s: self.asymmetry((category - 1) * 28 + s))
        return 1017 + best


# ---------------------------------------------------------------------------------------
# The cursor, as the program's process sees it

def cursor(suite):
    rc, out = suite.probe("cursor")
    assert rc == 0, out
    f = fields(out.strip().splitlines()[-1])
    return int(f["showing"]), f["cursor"]


def settled_cursor(suite, desk, x, y):
    """The cursor after the pointer came to rest on (x, y). The scene picks its mode on a
    move and shows the mode's cursor on the next one, so the pointer arrives in three moves,
    each seen by the program before the next (a look at the cursor in between waits for
    that; X would merge moves sent back to back)."""
    for dx in (2, 1, 0):
        desk.move(x + dx, y)
        cursor(suite)
    seen = [None]

    def same_twice():
        now = cursor(suite)
        stable = now == seen[0]
        seen[0] = now
        return stable
    poll(same_twice, timeout=5, interval=0.1)
    return seen[0]


# ---------------------------------------------------------------------------------------
# Steps shared by the sticker tests

def sticker_of(slot, category=1):
    return (category - 1) * 28 + slot - 1017


def place(screens, slot, sx, sy, category=1):
    """Peels the slot's sticker, puts it down centred on scene (sx, sy), waits until it shows;
    returns its left top."""
    sid = sticker_of(slot, category)
    screens.peel(slot, sx, sy)
    x, y = screens.placed_at(sid, sx, sy)
    got, _ = screens.wait_sticker(sid, x, y)
    assert got >= 0.97, "sticker %d not shown at (%d, %d): %.3f" % (sid, x, y, got)
    return x, y


def bare(screens, index, sid, x, y):
    """The background shows again where the sticker was."""
    w, h = screens.sticker_size(sid)
    return lambda s: screens.background_match(s, index, (x, y, w, h))
