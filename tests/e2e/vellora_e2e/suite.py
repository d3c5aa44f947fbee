"""One pytest process's world: the suite (X server, Wine prefix, printer, assets), the albums
it runs, each a Vellora2.exe in a start directory of its own, and the helper programs it runs
beside them in the same Wine session."""

import glob
import os
import shutil
import signal
import subprocess
import sys
import warnings

from .desktop import Desktop
from .formats import SAVE_FILES, album_folder_name, parse_scene_file, sticker_name
from .layout import MAIN_TITLE, SCREEN_H, SCREEN_W
from .pictures import load_bmp, load_data_bitmap
from .processes import PrivateCups, WinePrefix, Xvfb, poll, wine_path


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
        """The page's stickers as its file holds them; a page never changed has no file."""
        if not os.path.exists(self.path("save2", SAVE_FILES[index])):
            return []
        return parse_scene_file(self.read("save2", SAVE_FILES[index]))

    def profile_folder(self):
        """Where the program keeps this album's pages when its own folder refuses them."""
        local = glob.glob(os.path.join(self.suite.prefix, "drive_c", "users", "*", "AppData",
                                       "Local"))
        local = [d for d in local if not d.split(os.sep)[-3] == "Public"]
        assert len(local) == 1, "no single profile in the prefix: %r" % local
        return os.path.join(local[0], *album_folder_name(wine_path(self.home)).split("\\"))

    # -- the process
    def start(self, wait=True, cwd=None):
        """cwd: another folder to start it from, by the program's full path (a shortcut's
        "Start in", a command prompt elsewhere); by default its own, by its bare name."""
        assert self.proc is None or self.proc.poll() is not None
        self._launch(cwd)
        if not wait:
            return self
        desk = self.suite.desk
        poll(lambda: desk.windows(MAIN_TITLE) or self.proc.poll() is not None, timeout=30)
        if self._ended_silently() and not desk.windows(MAIN_TITLE):
            # Wine now and then ends a process at its very start, before the program has run
            # at all: no window, not a word in its output. That is no verdict on the test.
            note = ("e2e: Vellora2.exe ended before its window (exit %d); starting it once more"
                    % self.proc.returncode)
            print(note, file=sys.stderr)
            warnings.warn(note)
            self.out.close()
            self._launch(cwd)
        assert desk.wait_window(MAIN_TITLE, timeout=30), \
            "no visible window titled 'Vellora 2' within 30 s"
        return self

    def _launch(self, cwd):
        out_path = os.path.join(cwd or self.home, "wine.out")
        self._out_before = os.path.getsize(out_path) if os.path.exists(out_path) else 0
        self._out_path = out_path
        self.out = open(out_path, "ab")
        program = wine_path(self.path("Vellora2.exe")) if cwd else "Vellora2.exe"
        self.proc = subprocess.Popen([self.suite.wine_run, program], cwd=cwd or self.home,
                                     env=self.suite.env, stdin=subprocess.DEVNULL,
                                     stdout=self.out, stderr=self.out)

    def _ended_silently(self):
        """Ended with a failure before writing anything at all."""
        return (self.proc.poll() not in (None, 0)
                and os.path.getsize(self._out_path) == self._out_before)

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
        self.wine = WinePrefix(wine_run)
        self.prefix = self.wine.path
        self.xvfb = None
        self.cups = None
        self.albums = []
        self.pictures = {}
        os.makedirs(work, exist_ok=True)
        self.env = dict(os.environ)
        self.env["WINEPREFIX"] = self.prefix
        self.env.pop("WINEDEBUG", None)
        try:
            self.wine.stop(self.env)   # a server left by an interrupted run has another DISPLAY
            self.xvfb = Xvfb(work, SCREEN_W, SCREEN_H)
            self.env["DISPLAY"] = self.xvfb.display
            if with_printer:
                self.cups = PrivateCups(os.path.join(work, "cups"))
                self.env["CUPS_SERVER"] = self.cups.sock
            self.wine.start_session(self.env, work)
        except BaseException:
            self.close()
            raise
        self.desk = Desktop(self.env, work)

    def close(self):
        for album in self.albums:
            album.kill()
        if getattr(self, "desk", None) and self.desk.regions:
            self.desk.regions.close()
        self.wine.stop(self.env)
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
            with open(os.path.join(home, "save2", SAVE_FILES[index]), "wb") as f:
                f.write(data)
        album = Album(self, home)
        # What an earlier run of the suite kept in the prefix for a start directory of this
        # name would be read first.
        shutil.rmtree(album.profile_folder(), ignore_errors=True)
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
        return sticker_name(sticker_id)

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
