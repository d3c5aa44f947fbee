"""The flip and remove modes, armed by button and by key, how each ends, and clearing."""

import os

import pytest

import vellora_e2e as v
from vellora_e2e import bare, place, settled_cursor, sticker_of


def _arm(desk, screens, how, command, key):
    if how == "button":
        screens.press_command(command)
    else:
        desk.key(key)
    got, _ = screens.wait(lambda s: screens.command_state_match(s, command, down=True))
    assert got >= 0.97, "mode button %d not shown down (%.3f)" % (command, got)


def _button_up(screens, command):
    return lambda s: screens.command_state_match(s, command, down=False)


def _lopsided_sticker(screens):
    """Places the sticker whose flip shows most; returns its id, place and grip point."""
    slot = screens.most_asymmetric_slot()
    sid = sticker_of(slot)
    x, y = place(screens, slot, 420, 300)
    return sid, x, y, screens.grip(sid, x, y)


def _two_stickers(screens):
    """Places two stickers apart; returns (id, x, y) for each."""
    a, b = sticker_of(1017), sticker_of(1018)
    ax, ay = place(screens, 1017, 250, 200)
    bx, by = place(screens, 1018, 560, 380)
    return (a, ax, ay), (b, bx, by)


@pytest.mark.parametrize("how", ["button", "key"])
def test_flip_mode_flips_once_then_ends(book, desk, screens, how):
    sid, x, y, (gx, gy) = _lopsided_sticker(screens)
    _arm(desk, screens, how, v.IDM_FLIP, "f")

    desk.click(gx, gy)
    got, _ = screens.wait_sticker(sid, x, y, flipped=True)
    assert got >= 0.97, "left click in flip mode did not flip (%.3f)" % got
    assert screens.wait(_button_up(screens, v.IDM_FLIP))[0] >= 0.97, "flip button still down"
    # The mode is over: the next click only picks the sticker up and puts it down.
    desk.click(gx, gy)
    desk.key("Next")
    desk.key("Prior")
    got, shot = screens.wait(lambda s: screens.page_label_match(s, 1))
    assert got >= 0.99
    assert screens.sticker_match(shot, sid, x, y, flipped=True) >= 0.97, "flipped again"


@pytest.mark.parametrize("how", ["button", "key"])
def test_flip_mode_right_clicks_keep_it_until_a_miss(book, desk, screens, how):
    sid, x, y, (gx, gy) = _lopsided_sticker(screens)
    _arm(desk, screens, how, v.IDM_FLIP, "f")
    desk.click(gx, gy, button=3)
    assert screens.wait_sticker(sid, x, y, flipped=True)[0] >= 0.97
    desk.click(gx, gy, button=3)
    assert screens.wait_sticker(sid, x, y)[0] >= 0.97, "flip mode ended after a hit"
    assert screens.command_state_match(screens.d.shot(), v.IDM_FLIP, down=True) >= 0.97
    desk.click(v.SCENE_X + 700, v.SCENE_Y + 120, button=3)   # empty space
    assert screens.wait(_button_up(screens, v.IDM_FLIP))[0] >= 0.97, "a miss did not end flip mode"


@pytest.mark.parametrize("how", ["button", "key"])
def test_remove_mode_removes_once_then_ends(book, desk, screens, how):
    (a, ax, ay), (b, bx, by) = _two_stickers(screens)
    _arm(desk, screens, how, v.IDM_REMOVE, "r")
    desk.click(*screens.grip(a, ax, ay))
    got, _ = screens.wait(bare(screens, 1, a, ax, ay))
    assert got >= 0.99, "left click in remove mode did not remove (%.3f)" % got
    assert screens.wait(_button_up(screens, v.IDM_REMOVE))[0] >= 0.97, "remove button still down"
    # Over: a click on the other sticker leaves it on the scene.
    desk.click(*screens.grip(b, bx, by))
    desk.key("Next")
    desk.key("Prior")
    got, shot = screens.wait(lambda s: screens.page_label_match(s, 1))
    assert screens.sticker_match(shot, b, bx, by) >= 0.97, "second sticker removed too"


@pytest.mark.parametrize("how", ["button", "key"])
def test_remove_mode_right_clicks_keep_it_until_a_miss(book, desk, screens, how):
    (a, ax, ay), (b, bx, by) = _two_stickers(screens)
    _arm(desk, screens, how, v.IDM_REMOVE, "r")
    desk.click(*screens.grip(a, ax, ay), button=3)
    assert screens.wait(bare(screens, 1, a, ax, ay))[0] >= 0.99
    desk.click(*screens.grip(b, bx, by), button=3)
    assert screens.wait(bare(screens, 1, b, bx, by))[0] >= 0.99, "remove mode ended after a hit"
    assert screens.command_state_match(screens.d.shot(), v.IDM_REMOVE, down=True) >= 0.97
    desk.click(v.SCENE_X + 700, v.SCENE_Y + 120, button=3)
    assert screens.wait(_button_up(screens, v.IDM_REMOVE))[0] >= 0.97, "a miss did not end remove mode"


def test_click_on_the_frame_ends_remove_mode(book, desk, screens):
    _arm(desk, screens, "key", v.IDM_REMOVE, "r")
    desk.click(*v.FRAME_SPOT)
    assert screens.wait(_button_up(screens, v.IDM_REMOVE))[0] >= 0.97


@pytest.mark.parametrize("how", ["button", "key"])
def test_clear_removes_every_sticker_and_saves_an_empty_scene(book, desk, screens, how):
    spots = [(1017, 250, 200), (1018, 560, 380), (1019, 400, 300)]
    placed = [(sticker_of(s), place(screens, s, x, y)) for s, x, y in spots]
    if how == "button":
        screens.press_command(v.IDM_CLEAR)
    else:
        desk.key("c")
    for sid, (x, y) in placed:
        got, _ = screens.wait(bare(screens, 1, sid, x, y))
        assert got >= 0.99, "sticker %d still shown after clear (%.3f)" % (sid, got)
    assert v.poll(lambda: os.path.exists(book.path("save2", "page01.sav"))
                  and book.read("save2", "page01.sav") == v.SCENE_HEADER)
    # The corners are laid over the scene again.
    corners = screens.s.data("m0002")
    fw = corners.size[0] // 4
    got, _ = screens.wait(lambda s: v.share(v.region_match(
        s, v.SCENE_X, v.SCENE_Y, corners, 0, 0, fw, corners.size[1], key=v.MAGENTA)))
    assert got >= 0.97, "top-left decoration missing after clear (%.3f)" % got


@pytest.mark.parametrize("command,key", [(v.IDM_REMOVE, "r"), (v.IDM_FLIP, "f")])
def test_clear_ends_the_armed_mode(suite, book, desk, screens, command, key):
    # A sticker opaque at its centre and changed by a flip waits on page 0; a click at its
    # centre shows what mode the scene is in.
    slot = max((s for s in range(1017, 1045) if _opaque_centre(screens, sticker_of(s))),
               key=lambda s: screens.asymmetry(sticker_of(s)))
    sid = sticker_of(slot)
    desk.key("Prior")
    assert screens.wait(lambda s: screens.page_label_match(s, 0))[0] >= 0.99
    x, y = place(screens, slot, 420, 300)
    desk.key("Next")
    assert screens.wait(lambda s: screens.page_label_match(s, 1))[0] >= 0.99
    empty = (v.SCENE_X + 700, v.SCENE_Y + 120)
    arrow = settled_cursor(suite, desk, *empty)

    _arm(desk, screens, "key", command, key)
    desk.key("c")
    assert screens.wait(_button_up(screens, command))[0] >= 0.97, "mode button still down"
    assert settled_cursor(suite, desk, *empty) == arrow, "the mode's cursor outlived the clear"

    desk.key("Prior")
    assert screens.wait(lambda s: screens.page_label_match(s, 0))[0] >= 0.99
    assert screens.wait_sticker(sid, x, y)[0] >= 0.97
    # No mode: the click picks the sticker up and puts it down where it was.
    desk.click(v.SCENE_X + 420, v.SCENE_Y + 300)
    desk.key("Next")
    assert screens.wait(lambda s: screens.page_label_match(s, 1))[0] >= 0.99
    desk.key("Prior")
    assert screens.wait(lambda s: screens.page_label_match(s, 0))[0] >= 0.99
    got, _ = screens.wait_sticker(sid, x, y, save_as="after_clear_%s.png" % key)
    assert got >= 0.97, "the click after the clear still %s (%.3f)" % (
        "removed" if key == "r" else "flipped", got)


def _opaque_centre(screens, sid):
    pic = screens.s.data(screens.s.sticker_name(sid))
    return pic.getpixel((pic.size[0] // 2, pic.size[1] // 2)) != v.MAGENTA
