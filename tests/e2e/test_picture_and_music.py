"""Ctrl+S keeps the page on screen as a PNG in the user's Pictures folder, pixel for pixel the
scene as it is printed, and never over a picture already there; where the picture cannot be
kept nothing half-written stays and the child plays on. M turns the music off and on at once,
and the choice holds after a restart with options2.dta as it was.

The music is watched at the music file: under Wine here there is no MIDI device, and the
sequencer reads its file at every start of the music (and at no other time), so a start shows
as an open of Vellora2.mid."""

import ctypes
import glob
import os
import re
import struct
import time

import pytest
from PIL import Image

import vellora_e2e as v

PAGE_PICTURE = re.compile(r"^Vellora 2 page ([123]) \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d( \(\d+\))?\.png$")
INNER_CORNER = (7, 4, 3, 2, 1, 1, 1)   # the scene's own black corners, rows from the edge
OUTER_CORNER = (6, 4, 3, 2, 1, 1)      # the frame's white outer corners
MUSIC_ON = struct.pack("<i8sii", 8, b"STKRMUSC", 512, 1)
MUSIC_OFF = struct.pack("<i8sii", 8, b"STKRMUSC", 512, 0)
LABEL = (414, 694, 673 - 414, 754 - 694)


def pictures_folder(suite):
    """The Pictures folder of the prefix's user, the one the program is given."""
    found = [d for d in glob.glob(os.path.join(suite.prefix, "drive_c", "users", "*", "Pictures"))
             if d.split(os.sep)[-2] != "Public"]
    assert len(found) == 1, "no single Pictures folder in the prefix: %r" % found
    folder = found[0]
    # Wine links the folder to the home folder of whoever made the prefix: the tests' pictures
    # stay in the prefix instead (only the link goes, never what it points at).
    if os.path.islink(folder):
        os.unlink(folder)
        os.mkdir(folder)
    return folder


@pytest.fixture
def pictures(suite):
    """The program's own folder in Pictures, emptied; whatever a test leaves there goes."""
    folder = os.path.join(pictures_folder(suite), "Vellora 2")

    def clear():
        if os.path.isdir(folder) and not os.path.islink(folder):
            for name in os.listdir(folder):
                os.remove(os.path.join(folder, name))
            os.rmdir(folder)
        elif os.path.lexists(folder):
            os.remove(folder)
    clear()
    yield folder
    clear()


def page_shown(screens, index):
    return lambda shot: screens.page_label_match(shot, index)


def next_page(desk, screens, index):
    """Page Down, waiting until page `index` shows: every key typed before it has been handled."""
    desk.key("Next")
    got, _ = screens.wait(page_shown(screens, index), timeout=30, threshold=0.99)
    assert got >= 0.99, "page %d not shown after Page Down" % index


def wait_files(folder, count, timeout=30):
    """The folder's names once it holds `count` finished pictures (no file on its way)."""
    end = time.monotonic() + timeout
    while True:
        names = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
        done = [n for n in names if n.endswith(".png")]
        if len(done) >= count and len(done) == len(names) or time.monotonic() > end:
            return names
        time.sleep(0.05)


def corner_pixels(w, h, table, left=0, top=0):
    """The pixels MaskCorners paints in the w x h rectangle at (left, top)."""
    out = set()
    for i, n in enumerate(table):
        for y in (top + i, top + h - 1 - i):
            for k in range(n):
                out.add((left + k, y))
                out.add((left + w - 1 - k, y))
    return out


def expect_print_picture(png_path, screen_shot):
    """The PNG is the printed picture of the scene on the screen: the scene with black rounded
    corners in a 2-pixel black frame whose outer corners are white."""
    pic = Image.open(png_path).convert("RGB")
    w, h = v.SCENE_W, v.SCENE_H
    assert pic.size == (w + 4, h + 4), pic.size
    scene = screen_shot.crop((v.SCENE_X, v.SCENE_Y, v.SCENE_X + w, v.SCENE_Y + h)).convert("RGB")
    got, want = pic.load(), scene.load()
    inner = corner_pixels(w, h, INNER_CORNER, 2, 2)
    outer = corner_pixels(w + 4, h + 4, OUTER_CORNER)
    differ = 0
    for y in range(h + 4):
        for x in range(w + 4):
            # The scene is copied in over the frame's corners where the two meet.
            if 2 <= x < w + 2 and 2 <= y < h + 2:
                expected = (0, 0, 0) if (x, y) in inner else want[x - 2, y - 2]
            elif (x, y) in outer:
                expected = (255, 255, 255)
            else:
                expected = (0, 0, 0)
            if got[x, y] != expected:
                differ += 1
    assert differ == 0, "%d pixels of the picture differ from the printed scene" % differ


def test_ctrl_s_keeps_the_scene_as_printed_and_never_over_another(book, desk, screens, pictures):
    v.place(screens, v.IDM_SLOT_FIRST, 300, 250)
    v.place(screens, v.IDM_SLOT_FIRST + 3, 600, 400)
    desk.move(*v.FRAME_SPOT)
    # The scene as the window shows it, before the key: the picture is taken of the same.
    shot = desk.shot(save_as="scene-before-picture.png")
    desk.key("ctrl+s")
    names = wait_files(pictures, 1)
    assert len(names) == 1 and PAGE_PICTURE.match(names[0]), names
    assert PAGE_PICTURE.match(names[0]).group(1) == "2", "the start page is page 2: %r" % names
    first = os.path.join(pictures, names[0])
    with open(first, "rb") as f:
        first_bytes = f.read()
    assert first_bytes.startswith(b"\x89PNG\r\n\x1a\n")
    expect_print_picture(first, shot)
    # The window still shows the scene as it was: the picture left no corners behind.
    again = desk.shot()
    assert list(again.crop((v.SCENE_X, v.SCENE_Y, v.SCENE_X + 20, v.SCENE_Y + 20)).getdata()) == \
        list(shot.crop((v.SCENE_X, v.SCENE_Y, v.SCENE_X + 20, v.SCENE_Y + 20)).getdata())

    # Pictures already there under every name the next minutes would give: two more taken
    # at once each get a name of their own beside them, and none is written over.
    now = time.time()
    taken = {}
    for second in range(-2, 300):
        name = time.strftime("Vellora 2 page 2 %Y-%m-%d %H.%M.%S.png", time.localtime(now + second))
        if name not in taken and name != names[0]:
            taken[name] = b"a picture taken before " + name.encode()
            with open(os.path.join(pictures, name), "wb") as f:
                f.write(taken[name])
    taken[names[0]] = first_bytes
    desk.keys(["ctrl+s", "ctrl+s"], 20)
    names = wait_files(pictures, len(taken) + 2)
    new = sorted(set(names) - set(taken))
    assert len(names) == len(taken) + 2 and len(new) == 2, new
    assert all(PAGE_PICTURE.match(n) and PAGE_PICTURE.match(n).group(2) for n in new), new
    for name, data in taken.items():
        with open(os.path.join(pictures, name), "rb") as f:
            assert f.read() == data, "%s was written over" % name
    for name in new:
        expect_print_picture(os.path.join(pictures, name), shot)
    assert book.running()
    assert screens.quit_by_key(book) == 0


@pytest.mark.parametrize("fault", ["a file in place of the folder", "a folder that takes no file"])
def test_a_picture_that_cannot_be_kept_leaves_nothing_and_the_child_plays_on(
        book, desk, screens, pictures, fault):
    if fault == "a file in place of the folder":
        with open(pictures, "wb") as f:
            f.write(b"not a folder")
        guard = None
    else:
        os.makedirs(pictures)
        guard = v.immutable(pictures)
        guard.__enter__()
    try:
        parent = os.path.dirname(pictures)
        before = sorted(os.listdir(parent))
        desk.key("ctrl+s")
        # Page Down after it shows the key was handled; the album plays on.
        next_page(desk, screens, 2)
        assert sorted(os.listdir(parent)) == before
        if fault == "a file in place of the folder":
            with open(pictures, "rb") as f:
                assert f.read() == b"not a folder"
        else:
            assert os.listdir(pictures) == []
        v.place(screens, v.IDM_SLOT_FIRST, 300, 250)
    finally:
        if guard:
            guard.__exit__(None, None, None)
    assert book.running()
    assert screens.quit_by_key(book) == 0


class FileOpens:
    """Counts the opens of one file (inotify), from now on."""

    IN_OPEN = 0x20
    IN_NONBLOCK = 0o4000

    def __init__(self, path):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(self.IN_NONBLOCK)
        assert self.fd >= 0, "inotify_init1: errno %d" % ctypes.get_errno()
        wd = self.libc.inotify_add_watch(self.fd, path.encode(), self.IN_OPEN)
        assert wd >= 0, "inotify_add_watch %s: errno %d" % (path, ctypes.get_errno())
        self.count = 0

    def opens(self):
        while True:
            try:
                data = os.read(self.fd, 4096)
            except BlockingIOError:
                return self.count
            at = 0
            while at < len(data):
                _, mask, _, length = struct.unpack_from("iIII", data, at)
                if mask & self.IN_OPEN:
                    self.count += 1
                at += 16 + length

    def wait_more(self, than, timeout=30):
        end = time.monotonic() + timeout
        while self.opens() <= than and time.monotonic() < end:
            time.sleep(0.05)
        return self.opens()

    def close(self):
        os.close(self.fd)


def test_m_turns_the_music_off_and_on_and_it_is_remembered(album, desk, screens):
    options = album.read("options2.dta")
    music = album.path("Vellora2.mid")
    watch = FileOpens(music)
    try:
        album.start()
        screens.to_book_by_click()
        # On by default: the music starts with the book.
        assert watch.wait_more(0) >= 1, "the music did not start"
        next_page(desk, screens, 2)

        desk.key("m")
        next_page(desk, screens, 0)
        assert album.read("music2.dta") == MUSIC_OFF
        off_at = watch.opens()
        next_page(desk, screens, 1)
        next_page(desk, screens, 2)
        next_page(desk, screens, 0)
        assert watch.opens() == off_at, "the music started again while it was off"
        desk.key("m")
        next_page(desk, screens, 1)
        assert album.read("music2.dta") == MUSIC_ON
        assert watch.wait_more(off_at) > off_at, "the music did not start again"

        desk.key("m")
        next_page(desk, screens, 2)
        assert album.read("music2.dta") == MUSIC_OFF
        assert screens.quit_by_key(album) == 0
    finally:
        watch.close()
    assert album.read("options2.dta") == options

    watch = FileOpens(music)
    try:
        album.start()
        screens.to_book_by_click()
        next_page(desk, screens, 2)
        next_page(desk, screens, 0)
        assert watch.opens() == 0, "the music started although it was turned off"
        desk.key("m")
        next_page(desk, screens, 1)
        assert watch.wait_more(0) >= 1, "M did not start the music again"
        assert album.read("music2.dta") == MUSIC_ON
        assert screens.quit_by_key(album) == 0
    finally:
        watch.close()
    assert album.read("options2.dta") == options


def test_keys_of_the_book_do_nothing_on_the_title_screen(album, desk, screens, pictures):
    album.start()
    assert screens.wait(screens.title_match, timeout=30)[0] >= 0.97
    desk.key("ctrl+s", at=(200, 400))
    desk.key("m", at=(200, 400))
    screens.to_book_by_click()
    next_page(desk, screens, 2)
    assert not os.path.lexists(pictures)
    assert not os.path.exists(album.path("music2.dta"))
    assert screens.quit_by_key(album) == 0
