"""Saves that the disk refuses: a save folder that cannot be written, a save file that another
program holds open, a full disk, and the program killed at each step of a save. Both the scene
save and the options save: afterwards the file is the previous one byte for byte or the new
one complete, and the program starts again and shows the book with the scene the file holds.
A page the album's folder refuses for good is kept in the profile's folder; one refused for a
moment stays in the album, and the parent is told once either way."""

import contextlib
import ctypes
import errno
import os
import select
import signal
import struct
import subprocess
import time

import pytest

import vellora_e2e as v

GOOD = [(0, 150, 150, 12, 0), (1, 450, 250, 11, 1)]
# Where the new sticker of a scene save goes: clear of the two above.
NEW_AT = (650, 420)
HINT = "FlipStkrDialogBkg"


# ---------------------------------------------------------------------------------------
# The faults

@contextlib.contextmanager
def held(suite, path):
    hold = v.FileHold(suite, path)
    try:
        yield
    finally:
        hold.release()


class SmallDisk:
    """A tmpfs mounted on the start directory before the album is put there, so that the
    program's own folder can be filled to the last byte."""

    def __init__(self, home):
        self.home = home
        self.mounted = False
        self.filler = os.path.join(home, "filler")
        os.makedirs(home, exist_ok=True)
        r = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=48m,mode=0755", "tmpfs", home],
                           capture_output=True, text=True)
        if r.returncode != 0:
            pytest.skip("no full-disk case: this machine does not let the tests mount a tmpfs "
                        "(%s)" % r.stderr.strip())
        self.mounted = True

    def fill(self):
        fd = os.open(self.filler, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        try:
            # Large blocks first, then byte by byte up to the last one the disk takes.
            for size in (1 << 16, 1):
                block = bytes(size)
                try:
                    while True:
                        os.write(fd, block)
                except OSError as e:
                    assert e.errno == errno.ENOSPC, e
        finally:
            os.close(fd)

    def free(self):
        if os.path.exists(self.filler):
            os.remove(self.filler)

    def unmount(self):
        if not self.mounted:
            return
        if subprocess.run(["umount", self.home], capture_output=True).returncode != 0:
            # Something of the program may still be closing: detach it now, it goes when free.
            subprocess.run(["umount", "-l", self.home], capture_output=True)
        self.mounted = False


class Inotify:
    """The moments of a save, as the kernel reports them for one folder."""

    IN_MODIFY, IN_CLOSE_WRITE, IN_MOVED_TO, IN_CREATE = 0x2, 0x8, 0x80, 0x100

    def __init__(self, folder):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        assert self.fd >= 0, "inotify_init1: errno %d" % ctypes.get_errno()
        mask = self.IN_MODIFY | self.IN_CLOSE_WRITE | self.IN_MOVED_TO | self.IN_CREATE
        wd = self.libc.inotify_add_watch(self.fd, folder.encode(), mask)
        assert wd >= 0, "inotify_add_watch %s: errno %d" % (folder, ctypes.get_errno())
        self.seen = []

    def wait_for(self, mask, name, timeout):
        """Blocks until the event (mask, name) arrives; returns True then, False on time out."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            ready, _, _ = select.select([self.fd], [], [], max(0.0, end - time.monotonic()))
            if not ready:
                continue
            data = os.read(self.fd, 65536)
            k = 0
            while k < len(data):
                _, ev_mask, _, length = struct.unpack_from("iIII", data, k)
                ev_name = data[k + 16:k + 16 + length].rstrip(b"\0").decode()
                k += 16 + length
                self.seen.append((ev_mask, ev_name))
                if ev_mask & mask and ev_name == name:
                    return True
        return False

    def close(self):
        os.close(self.fd)


# The steps of a save and the event that shows each has just happened.
STEPS = {
    "temporary file created": (Inotify.IN_CREATE, ".tmp"),
    "written": (Inotify.IN_MODIFY, ".tmp"),
    "closed": (Inotify.IN_CLOSE_WRITE, ".tmp"),
    "renamed": (Inotify.IN_MOVED_TO, ""),
}
FAULTS = ["read-only folder", "held by another program", "full disk"] + \
    ["killed when %s" % step for step in STEPS]


# ---------------------------------------------------------------------------------------
# The two saves

class SceneSave:
    """Page 1's file, saved as soon as a new sticker is put down on the page."""

    name = "page01.sav"

    def __init__(self, album):
        self.album = album
        self.folder = album.path("save2")
        self.file = album.path("save2", self.name)
        self.old = v.make_scene_file(GOOD)

    def home_contents(self):
        return {"options": v.options_bytes(0, 0, 0, 0), "scenes": {1: self.old}}

    def before(self, screens):
        pass

    def trigger(self, screens, desk):
        """What a person does that makes the program save."""
        x, y = v.place(screens, v.IDM_SLOT_FIRST, *NEW_AT)
        # As the program writes a scene: farthest first, layers down to 11 for the nearest.
        placed = GOOD + [(0, x, y, 0, 0)]
        self.new = v.make_scene_file([(sid, px, py, 10 + len(placed) - k, flipped)
                                      for k, (sid, px, py, _, flipped) in enumerate(placed)])

    def after(self, screens, desk, fault):
        """Waits until the save has been tried and the program is ready again: every refusal
        of a page is told to the parent."""
        assert desk.wait_window(v.PAGES_NOTICE, timeout=30), "no word of the refused save"
        desk.key("Return", at=(512, 384))
        assert desk.wait_no_window(v.PAGES_NOTICE)

    def shows(self, screens, data):
        shows_scene(screens, data)


class OptionsSave:
    """The options file, saved once the flip hint has been seen."""

    name = "options2.dta"

    def __init__(self, album):
        self.album = album
        self.folder = album.home
        self.file = album.path(self.name)
        self.old = v.options_bytes(1, 0, 0, 0)
        self.new = v.options_bytes(0, 0, 0, 0)

    def home_contents(self):
        return {"options": self.old, "scenes": {1: v.make_scene_file(GOOD)}}

    def before(self, screens):
        pass

    def trigger(self, screens, desk):
        desk.key("f")
        got, _ = screens.wait(lambda s: screens.dialog_match(s, HINT))
        assert got >= 0.97, "the flip hint did not show (%.3f)" % got
        desk.key("Return", at=(512, 384))

    def after(self, screens, desk, fault):
        if fault == "read-only folder":
            # The options go where the pages would, and the parent is told where.
            assert desk.wait_window(v.PAGES_NOTICE, timeout=30), "no word of the options' folder"
            desk.key("Return", at=(512, 384))
            assert desk.wait_no_window(v.PAGES_NOTICE)
        # The page change runs only after the hint's command, with its save, is done.
        desk.key("Next")
        got, _ = screens.wait(lambda s: screens.page_label_match(s, 2))
        assert got >= 0.99, "page 2 not reached after the hint (%.3f)" % got

    def shows(self, screens, data):
        shows_scene(screens, v.make_scene_file(GOOD))


def shows_scene(screens, data):
    for sid, x, y, _, flipped in v.parse_scene_file(data):
        got, _ = screens.wait_sticker(sid, x, y, flipped=bool(flipped))
        assert got >= 0.97, "sticker %d of the saved scene not shown at (%d, %d): %.3f" % (
            sid, x, y, got)


SAVES = {"scene": SceneSave, "options": OptionsSave}


def _start_on_book(album, screens):
    album.start()
    screens.to_book_by_click()


@pytest.mark.parametrize("fault", FAULTS)
@pytest.mark.parametrize("kind", list(SAVES))
def test_a_save_the_disk_refuses(suite, desk, screens, kind, fault):
    name = "%s-%s" % (kind, fault.replace(" ", "-"))
    disk = SmallDisk(os.path.join(suite.work, name)) if fault == "full disk" else None
    try:
        album = suite.new_home(name)
        save = SAVES[kind](album)
        contents = save.home_contents()
        album.write(contents["options"], "options2.dta")
        for index, data in contents["scenes"].items():
            album.write(data, "save2", v.SAVE_FILES[index])
        _start_on_book(album, screens)
        save.before(screens)

        if fault.startswith("killed"):
            mask, suffix = STEPS[fault[len("killed when "):]]
            watch = Inotify(save.folder)
            try:
                save.trigger(screens, desk)
                assert watch.wait_for(mask, save.name + suffix, timeout=30), \
                    "no sign of the save: %r" % watch.seen
                os.kill(album.proc.pid, signal.SIGKILL)
            finally:
                watch.close()
            album.wait_exit(20)
            album.kill()
        else:
            if fault == "read-only folder":
                refuse = v.immutable(save.folder)
            elif fault == "held by another program":
                refuse = held(suite, save.file)
            else:
                disk.fill()
                refuse = contextlib.nullcontext()
            with refuse:
                save.trigger(screens, desk)
                save.after(screens, desk, fault)
                with open(save.file, "rb") as f:
                    assert f.read() == save.old, "the previous file changed under a refused save"
                # Closing saves once more, into the same refusal, and still ends well.
                assert screens.quit_by_key(album) == 0
            album.kill()
            if disk:
                disk.free()

        with open(save.file, "rb") as f:
            now = f.read()
        if fault.startswith("killed"):
            print("%s: %s file, %s" % (name, "previous" if now == save.old else "new",
                                       "temporary file left" if os.path.exists(save.file + ".tmp")
                                       else "no temporary file"))
            assert now in (save.old, save.new), \
                "after the kill the file is neither the previous one nor the new one: %r" % now
        else:
            assert now == save.old, "the refused save changed the file: %r" % now
            if fault == "read-only folder" and kind == "scene":
                kept = album.profile_folder()
                with open(os.path.join(kept, "save2", save.name), "rb") as f:
                    assert f.read() == save.new, "the page is not kept in the profile's folder"
                now = save.new
        _start_on_book(album, screens)
        save.shows(screens, now if kind == "scene" else None)
        shot = desk.shot(save_as="%s.png" % name)
        assert screens.book_match(shot) >= 0.97
    finally:
        for a in suite.albums:
            a.kill()
        if disk:
            disk.unmount()
