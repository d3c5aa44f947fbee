"""Undo and redo: a broom click then Ctrl+Z gives back the page on screen and in its file,
Ctrl+Y and Ctrl+Shift+Z clear it again, and the same after the album was closed and started
again, from the page kept beside the page file before its last clear."""

import os

import vellora_e2e as v
from vellora_e2e import bare

GOOD = [(0, 150, 150, 12, 0), (1, 450, 250, 11, 1)]
WANT = sorted((r[0], r[1], r[2], r[4]) for r in GOOD)


def stickers_in(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return sorted((r[0], r[1], r[2], r[4]) for r in v.parse_scene_file(f.read()))


def holds(path, want):
    return v.poll(lambda: stickers_in(path) == want, timeout=15)


def shown(screens):
    for sid, x, y, flipped in WANT:
        got, _ = screens.wait_sticker(sid, x, y, flipped=bool(flipped))
        assert got >= 0.97, "sticker %d not on the page (%.3f)" % (sid, got)


def gone(screens):
    for sid, x, y, _ in WANT:
        got, _ = screens.wait(bare(screens, 1, sid, x, y))
        assert got >= 0.99, "sticker %d still on the page (%.3f)" % (sid, got)


def on_the_page(suite, screens, name):
    """A new album whose first page holds GOOD, started and shown on that page."""
    album = suite.new_home(name, options=v.options_bytes(0, 0, 0, 0),
                           scenes={1: v.make_scene_file(GOOD)})
    album.start()
    screens.to_book_by_click()
    shown(screens)
    return album


def test_a_broom_click_is_undone_and_redone_on_screen_and_in_the_page_file(suite, desk, screens):
    album = on_the_page(suite, screens, "undo-clear")
    page = album.path("save2", "page01.sav")
    kept = album.path("save2", "page01.clr")
    screens.press_command(v.IDM_CLEAR)
    gone(screens)
    assert holds(page, []), "the clear is not saved"
    assert holds(kept, WANT), "the page before the clear is not kept beside it"

    desk.key("ctrl+z")
    shown(screens)
    assert holds(page, WANT), "the page file does not hold the page given back"
    assert holds(kept, []), "the kept page is still there to bring back"

    desk.key("ctrl+y")
    gone(screens)
    assert holds(page, [])
    desk.key("ctrl+z")
    shown(screens)
    desk.key("ctrl+shift+z")
    gone(screens)
    assert holds(page, [])
    assert holds(kept, WANT)
    # Z alone is no key of the album.
    desk.key("z")
    assert screens.quit_by_key(album) == 0
    assert stickers_in(page) == []


def test_a_clear_is_undone_after_quitting_and_starting_again(suite, desk, screens):
    album = on_the_page(suite, screens, "undo-after-restart")
    page = album.path("save2", "page01.sav")
    kept = album.path("save2", "page01.clr")
    screens.press_command(v.IDM_CLEAR)
    gone(screens)
    assert screens.quit_by_key(album) == 0
    assert stickers_in(page) == []
    assert stickers_in(kept) == WANT

    album.start()
    # On the title screen the key does nothing.
    assert screens.wait(screens.title_match, timeout=30)[0] >= 0.97, "title screen not shown"
    desk.key("ctrl+z")
    screens.to_book_by_click()
    gone(screens)
    assert stickers_in(kept) == WANT
    desk.key("ctrl+z")
    shown(screens)
    assert holds(page, WANT), "the page given back is not saved"
    assert holds(kept, [])
    assert screens.quit_by_key(album) == 0
    assert stickers_in(page) == WANT


def test_an_undo_while_carrying_puts_the_carried_sticker_back_and_nothing_more(
        suite, desk, screens):
    album = on_the_page(suite, screens, "undo-carrying")
    page = album.path("save2", "page01.sav")

    # Peeled off a sheet and carried: it goes back, the page stays as it was.
    slot = v.IDM_SLOT_FIRST
    sid = v.sticker_of(slot, 1)
    sx, sy = 650, 420
    x, y = v.slot_pos(slot)
    desk.click(x + 30, y + 30)
    screens.carry_to(sx, sy)
    cx, cy = screens.placed_at(sid, sx, sy)
    assert screens.wait_sticker(sid, cx, cy)[0] >= 0.97, "the peeled sticker is not carried"
    desk.key("ctrl+z", at=(v.SCENE_X + sx, v.SCENE_Y + sy))
    got, _ = screens.wait(bare(screens, 1, sid, cx, cy))
    assert got >= 0.99, "the carried sticker is still on the page (%.3f)" % got
    shown(screens)
    # Clicking there now sticks nothing: nothing is carried any more.
    desk.click(v.SCENE_X + sx, v.SCENE_Y + sy)
    assert screens.wait(bare(screens, 1, sid, cx, cy))[0] >= 0.99

    # Picked up from the page and carried: it goes back where it was.
    gid, gx0, gy0, gflip = WANT[0]
    gx, gy = screens.grip(gid, gx0, gy0)
    desk.down(gx, gy)
    for step in range(1, 6):
        desk.move(gx + 30 * step, gy + 40 * step)
    assert screens.wait(lambda s: 1.0 - screens.sticker_match(s, gid, gx0, gy0, bool(gflip)))[0] \
        >= 0.5, "the sticker did not follow the pointer"
    desk.key("ctrl+z", at=(gx + 150, gy + 200))
    desk.up()
    shown(screens)
    assert stickers_in(page) == WANT
    assert screens.quit_by_key(album) == 0
    assert stickers_in(page) == WANT
