"""What the screens look like and what a person does on them: checks of a screenshot against
the pictures the program draws from, the actions on the title and book screens, the cursor as
the program's process sees it, and the steps the sticker tests share."""

from PIL import Image

from .formats import fields
from .layout import (COMMANDS, ENDING_DIALOG_CARD, IDM_CATEGORY_FIRST, IDM_SLOT_FIRST, PAGE_LABEL,
                     SCENE_X, SCENE_Y, SCREEN_H, SCREEN_W, SMALL_DIALOG_AT, SMALL_DIALOG_CARD,
                     START_BUTTON, in_card, slot_pos, sticker_of, tab_pos)
from .pictures import MAGENTA, region_match, share
from .processes import poll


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
        pic = "b%04d" % (tab - IDM_CATEGORY_FIRST + 4)
        return share(region_match(shot, x, y, self.s.data(pic), 0, 65 if down else 0, 60, 65))

    def slot_match(self, shot, slot, category, cell):
        """cell 0 normal, 1 hover, 2 pressed, 3 peeled."""
        x, y = slot_pos(slot)
        pic = "b0%d%02d" % (category, slot - IDM_SLOT_FIRST + 1)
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
        """The dialog's card above its button (around the card the screen beneath shows)."""
        pic = self.s.resource(name)
        if ending:
            return share(region_match(shot, 0, 0, pic, 0, 0, 1024, 660, step=5,
                                      mask=lambda px, py: not in_card(ENDING_DIALOG_CARD, px, py)))
        x, y = SMALL_DIALOG_AT
        return share(region_match(shot, x, y, pic, 0, 0, 360, 290, step=2,
                                  mask=lambda px, py: not in_card(SMALL_DIALOG_CARD, px - x, py - y)))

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
        # The first paint of a new process can take long on a loaded machine.
        assert self.wait(self.title_match, timeout=30)[0] >= 0.97, "title screen not shown"
        self.d.click(x + w // 2, y + h // 2)
        got, _ = self.wait(self.book_match, timeout=30)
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
        return IDM_SLOT_FIRST + best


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
