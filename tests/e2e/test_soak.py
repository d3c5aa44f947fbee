"""A long run of the real program: a seeded random stream of what a child does on the book
screen (peel from the slots, carry and drop, drag, click, flip with the right button, the flip
and remove modes by button and key, clear, the page buttons and keys, the category tabs, the
About box). The test keeps its own model of the three pages and checks every drop where it
lands, every saved scene against the model, and at every 500 actions that the program answers,
shows no dialog, and keeps its GDI objects and private memory flat. At the end the three save
files parse, hold the model's scenes, and the restarted program shows them.

Run by `make soak`, never by `make test`. SOAK_ACTIONS sets the number of actions (5000),
SOAK_SEED replays a run: the seed is printed at the start and in every failure."""

import os
import random
import time

import pytest
from PIL import Image

import vellora_e2e as v

pytestmark = pytest.mark.slow
TIME_LIMIT = 4 * 3600

ACTIONS = int(os.environ.get("SOAK_ACTIONS", "5000"))
SEED = int(os.environ.get("SOAK_SEED") or random.SystemRandom().randrange(1 << 31))
CHECK_EVERY = 500
GDI_TOLERANCE = 16               # objects over the first checkpoint's count
MEMORY_TOLERANCE = 24 << 20      # bytes of private memory over the first checkpoint's
CORNER = 8                       # the corner decorations' frames are 8 x 8
MAX_SPRITES = 104                # the slots refuse a sticker once the scene holds this many


class Model:
    """What the program should hold: per page, the stickers farthest first as
    [sticker id, x, y, flipped]; the page shown, the category shown."""

    def __init__(self, suite):
        self.suite = suite
        self.pages = {0: [], 1: [], 2: []}
        self.page = 1
        self.category = 1
        self.masks = {}

    @property
    def stickers(self):
        return self.pages[self.page]

    def size(self, sid):
        return self.suite.data(self.suite.sticker_name(sid)).size

    def opaque(self, sid):
        if sid not in self.masks:
            pic = self.suite.data(self.suite.sticker_name(sid))
            w, h = pic.size
            p = pic.load()
            self.masks[sid] = [[p[x, y] != v.MAGENTA for x in range(w)] for y in range(h)]
        return self.masks[sid]

    def hit(self, x, y):
        """The index of the nearest sticker with an opaque pixel at scene (x, y), or None."""
        for k in range(len(self.stickers) - 1, -1, -1):
            sid, sx, sy, flipped = self.stickers[k]
            w, h = self.size(sid)
            px, py = x - sx, y - sy
            # Strictly inside: the program's hit test leaves out the edge rows and columns.
            if 0 < px < w and 0 < py < h:
                if flipped:
                    px = w - 1 - px
                if self.opaque(sid)[py][px]:
                    return k
        return None

    def centred(self, sid, x, y):
        w, h = self.size(sid)
        return x - w // 2, y - h // 2

    def records(self, index):
        """The page's scene file as the program writes it: layers down to 11 for the nearest."""
        page = self.pages[index]
        return [(sid, x, y, 10 + len(page) - k, 1 if flipped else 0)
                for k, (sid, x, y, flipped) in enumerate(page)]


def private_bytes(pid):
    """The program's own memory as Linux counts it: its anonymous resident pages (Wine's
    answer for another process has no private bytes)."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("RssAnon:"):
                return int(line.split()[1]) * 1024
    raise AssertionError("no RssAnon for process %d" % pid)


def near_corner(x, y, margin=4):
    for cx, cy in ((0, 0), (v.SCENE_W - CORNER, 0), (0, v.SCENE_H - CORNER),
                   (v.SCENE_W - CORNER, v.SCENE_H - CORNER)):
        if cx - margin <= x < cx + CORNER + margin and cy - margin <= y < cy + CORNER + margin:
            return True
    return False


class Soak:
    def __init__(self, suite, desk, screens, album, rng):
        self.s, self.d, self.sc, self.album, self.rng = suite, desk, screens, album, rng
        self.m = Model(suite)
        self.step = 0
        self.drops = 0
        self.offset_drops = []
        self.baseline = None
        self.log = open(album.path("soak.log"), "w")

    def fail(self, text):
        pytest.fail("seed %d, action %d: %s (replay with SOAK_SEED=%d SOAK_ACTIONS=%d)"
                    % (SEED, self.step, text, SEED, ACTIONS), pytrace=False)

    def note(self, text):
        self.log.write("%5d %s\n" % (self.step, text))
        self.log.flush()

    # -- points
    def drop_point(self, sid):
        """A scene point where the sticker, centred on it, lies wholly inside the scene and
        clear of the corners."""
        w, h = self.m.size(sid)
        x = self.rng.randrange(w // 2 + 2, v.SCENE_W - (w - w // 2) - 2)
        y = self.rng.randrange(h // 2 + 2, v.SCENE_H - (h - h // 2) - 2)
        return x, y

    def free_point(self):
        while True:
            x, y = self.rng.randrange(2, v.SCENE_W - 2), self.rng.randrange(2, v.SCENE_H - 2)
            if not near_corner(x, y):
                return x, y

    def grip_of(self, k):
        """A scene point on sticker k that the program's hit test gives to it, or None."""
        sid, sx, sy, _ = self.m.stickers[k]
        w, h = self.m.size(sid)
        for _ in range(40):
            x, y = sx + self.rng.randrange(w), sy + self.rng.randrange(h)
            if 0 <= x < v.SCENE_W and 0 <= y < v.SCENE_H and not near_corner(x, y) \
                    and self.m.hit(x, y) == k:
                return x, y
        return None

    def some_grip(self):
        if not self.m.stickers:
            return None, None
        for _ in range(6):
            k = self.rng.randrange(len(self.m.stickers))
            g = self.grip_of(k)
            if g:
                return k, g
        return None, None

    # -- checks
    def check_drop(self, sticker):
        """The dropped sticker is the nearest: all of it shows where the model put it. One that
        lies exactly the scene window's offset away (the point it got was the screen's, not the
        scene's) is noted, taken into the model where it is, and fails the run at its end."""
        sid, x, y, flipped = sticker
        self.drops += 1
        w, h = self.m.size(sid)
        if not (0 <= x and x + w <= v.SCENE_W and 0 <= y and y + h <= v.SCENE_H):
            return
        got, shot = self.sc.wait_sticker(sid, x, y, flipped=flipped, timeout=20)
        if got >= 0.97:
            return
        shot.save(self.album.path("drop-%d.png" % self.step))
        # Only its part inside the scene window can show there.
        outside = lambda px, py: not (v.SCENE_X <= px < v.SCENE_X + v.SCENE_W and
                                      v.SCENE_Y <= py < v.SCENE_Y + v.SCENE_H)
        off = v.share(v.region_match(shot, 2 * v.SCENE_X + x, 2 * v.SCENE_Y + y,
                                     self.s.data(v.sticker_name(sid)), 0, 0, w, h, key=v.MAGENTA,
                                     mirror=flipped, mask=outside))
        if off >= 0.97:
            self.offset_drops.append((self.step, sid, x, y))
            self.note("drop of %d landed at %d,%d instead of %d,%d" % (
                sid, x + v.SCENE_X, y + v.SCENE_Y, x, y))
            sticker[1], sticker[2] = x + v.SCENE_X, y + v.SCENE_Y
            return
        self.fail("sticker %d dropped at scene (%d, %d) is not there (%.3f)" % (sid, x, y, got))

    def check_saved(self, index):
        data = self.album.read("save2", v.SAVE_FILES[index])
        try:
            got = v.parse_scene_file(data)
        except ValueError as e:
            self.fail("%s does not parse: %s" % (v.SAVE_FILES[index], e))
        # The layer field is what the sprite list numbered it at the time; only the order counts.
        want = [(sid, x, y, flipped) for sid, x, y, _, flipped in self.m.records(index)]
        if [(sid, x, y, flipped) for sid, x, y, _, flipped in got] != want:
            self.fail("%s holds %r, the model %r" % (v.SAVE_FILES[index], got, want))
        layers = [r[3] for r in got]
        if any(a <= b for a, b in zip(layers, layers[1:])) or any(n <= 9 for n in layers):
            self.fail("%s: layers %r do not descend from the farthest" % (v.SAVE_FILES[index],
                                                                         layers))

    def wait_label(self, page):
        got, _ = self.sc.wait(lambda s: self.sc.page_label_match(s, page), timeout=30)
        if got < 0.99:
            self.fail("page label %d not shown (%.3f)" % (page, got))

    def wait_dialog(self, name, shown):
        if shown:
            got, _ = self.sc.wait(lambda s: self.sc.dialog_match(s, name), timeout=30)
        else:
            got, _ = self.sc.wait(lambda s: 1.0 - self.sc.dialog_match(s, name), timeout=30,
                                  threshold=0.5)
        if (shown and got < 0.97) or (not shown and got < 0.5):
            self.fail("dialog %s %s" % (name, "not shown" if shown else "still shown"))

    def health(self):
        rc, out = self.s.probe("health", timeout=60)
        f = v.fields(out.strip().splitlines()[-1]) if out.strip() else {}
        if rc != 0 or f.get("answers") != "1":
            self.fail("the main window does not answer: %r" % out)
        if f.get("dialogs") != "0":
            self.fail("a dialog is still up: %r" % out)
        gdi, memory = int(f["gdi"]), private_bytes(self.album.proc.pid)
        print("soak: action %d: gdi=%d user=%s private=%d drops=%d" % (
            self.step, gdi, f.get("user"), memory, self.drops))
        self.note("health " + out.strip())
        if self.baseline is None:
            self.baseline = (gdi, memory)
            return
        if gdi > self.baseline[0] + GDI_TOLERANCE:
            self.fail("GDI objects grew from %d to %d" % (self.baseline[0], gdi))
        if memory > self.baseline[1] + MEMORY_TOLERANCE:
            self.fail("private memory grew from %d to %d" % (self.baseline[1], memory))

    # -- actions
    def peel(self):
        slot = self.rng.randrange(v.IDM_SLOT_FIRST, v.IDM_SLOT_LAST + 1)
        sid = v.sticker_of(slot, self.m.category)
        x, y = v.slot_pos(slot)
        full = len(self.m.stickers) + 4 >= MAX_SPRITES
        self.d.click(x + 30, y + 30)
        if full:
            self.note("peel %d refused: the scene is full" % sid)
            self.wait_dialog("NoMoreDialogBkg", True)
            self.d.key("Return", at=(512, 384))
            self.wait_dialog("NoMoreDialogBkg", False)
            return
        dx, dy = self.drop_point(sid)
        self.sc.carry_to(dx, dy)
        w, h = self.m.size(sid)
        # Thrown away with the right button: dropped, then what the point hits goes. Only a
        # sticker opaque at its middle, where the cursor carries it, is sure to be the one.
        if self.rng.random() < 0.15 and self.m.opaque(sid)[h // 2][w // 2]:
            self.d.click(v.SCENE_X + dx, v.SCENE_Y + dy, button=3)
            self.m.stickers.append([sid, *self.m.centred(sid, dx, dy), False])
            k = self.m.hit(dx, dy)
            self.note("peel %d thrown away at %d,%d: removes %r" % (sid, dx, dy, k))
            if k is not None:
                del self.m.stickers[k]
            return
        self.d.click(v.SCENE_X + dx, v.SCENE_Y + dy)
        px, py = self.m.centred(sid, dx, dy)
        self.m.stickers.append([sid, px, py, False])
        self.note("peel %d to %d,%d" % (sid, px, py))
        self.check_drop(self.m.stickers[-1])

    def drag(self):
        k, g = self.some_grip()
        if g is None:
            return self.peel()
        sticker = self.m.stickers.pop(k)
        sid = sticker[0]
        tx, ty = self.drop_point(sid)
        self.d.drag(v.SCENE_X + g[0], v.SCENE_Y + g[1], v.SCENE_X + tx, v.SCENE_Y + ty,
                    steps=self.rng.randrange(2, 8))
        sticker[1], sticker[2] = self.m.centred(sid, tx, ty)
        self.m.stickers.append(sticker)
        self.note("drag %d from %d,%d to %d,%d" % (sid, g[0], g[1], sticker[1], sticker[2]))
        self.check_drop(sticker)

    def click(self):
        """A left click: a sticker under it is picked up and put down centred on the point."""
        x, y = self.free_point()
        k = self.m.hit(x, y)
        self.d.click(v.SCENE_X + x, v.SCENE_Y + y)
        self.note("click %d,%d hits %r" % (x, y, k))
        if k is not None:
            sticker = self.m.stickers.pop(k)
            sticker[1], sticker[2] = self.m.centred(sticker[0], x, y)
            self.m.stickers.append(sticker)
            self.check_drop(sticker)

    def right_click(self):
        k, g = self.some_grip()
        if g is None or self.rng.random() < 0.2:
            g = self.free_point()
            k = self.m.hit(*g)
        self.d.click(v.SCENE_X + g[0], v.SCENE_Y + g[1], button=3)
        self.note("right click %d,%d flips %r" % (g[0], g[1], k))
        if k is not None:
            self.m.stickers[k][3] = not self.m.stickers[k][3]

    def mode(self):
        """The flip or remove mode, by button or key, then one left click."""
        flip = self.rng.random() < 0.5
        if self.rng.random() < 0.5:
            self.sc.press_command(v.IDM_FLIP if flip else v.IDM_REMOVE)
        else:
            self.d.key("f" if flip else "r")
        k, g = self.some_grip()
        if g is None or self.rng.random() < 0.25:
            g = self.free_point()
            k = self.m.hit(*g)
        self.d.click(v.SCENE_X + g[0], v.SCENE_Y + g[1])
        self.note("%s mode, click %d,%d hits %r" % ("flip" if flip else "remove", g[0], g[1], k))
        if k is None:
            return
        if flip:
            self.m.stickers[k][3] = not self.m.stickers[k][3]
        else:
            del self.m.stickers[k]

    def tab(self):
        tab = self.rng.randrange(v.IDM_CATEGORY_FIRST, v.IDM_CATEGORY_LAST + 1)
        self.sc.click_tab(tab)
        self.m.category = tab - v.IDM_CATEGORY_FIRST + 1
        self.note("tab %d" % tab)

    def clear(self):
        if self.rng.random() < 0.5:
            self.sc.press_command(v.IDM_CLEAR)
        else:
            self.d.key("c")
        self.m.pages[self.m.page] = []
        self.note("clear page %d" % self.m.page)
        # The cleared scene is saved as it is rebuilt: a file of the header alone.
        path = self.album.path("save2", v.SAVE_FILES[self.m.page])
        v.poll(lambda: os.path.exists(path) and os.path.getsize(path) == 16, timeout=30)
        self.check_saved(self.m.page)

    def page(self):
        forward = self.rng.random() < 0.5
        how = self.rng.random()
        if how < 0.4:
            self.sc.press_command(v.IDM_NEXTPAGE if forward else v.IDM_PREVPAGE)
        elif how < 0.7:
            self.d.key("Next" if forward else "Prior")
        else:
            self.d.key("Down" if forward else "Up")
        old = self.m.page
        self.m.page = (old + (1 if forward else -1)) % 3
        self.note("page %d to %d" % (old, self.m.page))
        self.wait_label(self.m.page)
        self.check_saved(old)

    def about(self):
        if self.rng.random() < 0.5:
            self.sc.press_command(v.IDM_INFO)
        else:
            self.d.key("i")
        self.wait_dialog("AboutDialogBkg", True)
        self.check_saved(self.m.page)
        self.d.key(self.rng.choice(["Escape", "Return"]), at=(512, 384))
        self.wait_dialog("AboutDialogBkg", False)
        self.note("about")

    def run(self):
        actions = [(self.peel, 18), (self.drag, 16), (self.click, 5), (self.right_click, 8),
                   (self.mode, 6), (self.tab, 4), (self.clear, 1), (self.page, 4),
                   (self.about, 2)]
        fns = [f for f, _ in actions]
        weights = [w for _, w in actions]
        for self.step in range(1, ACTIONS + 1):
            fn = self.rng.choices(fns, weights)[0]
            fn()
            if self.step % CHECK_EVERY == 0:
                self.health()


def keyed(pic):
    """The picture and its mask: magenta is transparent."""
    mask = Image.new("L", pic.size)
    mask.putdata([0 if c == v.MAGENTA else 255 for c in pic.getdata()])
    return pic, mask


def expected_scene(suite, index, records):
    """The scene as the program composes it: background, stickers farthest first, corners."""
    img = suite.data("p%04d" % index).copy()
    for sid, x, y, _, flipped in records:
        pic = suite.data(suite.sticker_name(sid))
        if flipped:
            pic = pic.transpose(Image.FLIP_LEFT_RIGHT)
        pic, mask = keyed(pic)
        img.paste(pic, (x, y), mask)
    corners = suite.data("m0002")
    for k, (cx, cy) in enumerate(((0, 0), (v.SCENE_W - CORNER, 0), (0, v.SCENE_H - CORNER),
                                  (v.SCENE_W - CORNER, v.SCENE_H - CORNER))):
        frame, mask = keyed(corners.crop((CORNER * k, 0, CORNER * (k + 1), CORNER)))
        img.paste(frame, (cx, cy), mask)
    return img


def scene_match(shot, want):
    return v.share(v.region_match(shot, v.SCENE_X, v.SCENE_Y, want, 0, 0, v.SCENE_W, v.SCENE_H,
                                  step=3))


def test_a_long_random_run_keeps_every_sticker_and_every_resource(suite, desk, screens):
    print("soak: seed %d, %d actions" % (SEED, ACTIONS))
    album = suite.new_home("soak", options=v.options_bytes(0, 0, 0, 0))
    album.start()
    screens.to_book_by_click()
    soak = Soak(suite, desk, screens, album, random.Random(SEED))
    t0 = time.monotonic()
    soak.run()
    print("soak: %d actions, %d drops checked, %.0f s" % (ACTIONS, soak.drops,
                                                         time.monotonic() - t0))
    for step, sid, x, y in soak.offset_drops:
        print("soak: action %d: sticker %d landed the scene window's offset away from (%d, %d)"
              % (step, sid, x, y))
    soak.step = ACTIONS
    assert screens.quit_by_key(album) == 0, "seed %d: the program did not end with 0" % SEED
    for index in range(3):
        if soak.m.pages[index] or os.path.exists(album.path("save2", v.SAVE_FILES[index])):
            soak.check_saved(index)

    album.kill()
    album.start()
    screens.to_book_by_click()
    for index in (1, 2, 0):
        if index != 1:
            desk.key("Next")
            soak.wait_label(index)
        want = expected_scene(suite, index, soak.m.records(index))
        got, _ = screens.wait(lambda s: scene_match(s, want), threshold=0.99, timeout=30,
                              save_as="soak-restart-%d.png" % index)
        assert got >= 0.99, "seed %d: page %d after the restart does not show its saved scene " \
            "(%.3f)" % (SEED, index, got)
    assert not soak.offset_drops, "seed %d: %d of %d drops landed the scene window's offset " \
        "away from where they were let go (actions %s)" % (
            SEED, len(soak.offset_drops), soak.drops, [d[0] for d in soak.offset_drops])
