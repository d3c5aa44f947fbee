"""The options file with the four one-time hints, and the sticker limit's dialog."""

import os
import struct

import pytest

import vellora_e2e as v

HINTS = ("FlipStkrDialogBkg", "RemoveStkrDialogBkg", "NewStkrDialogBkg", "MoveStkrDialogBkg")


def no_hint_dialog(screens, shot):
    return all(screens.dialog_match(shot, name) < 0.5 for name in HINTS)


def expect_hint(screens, desk, name):
    got, _ = screens.wait(lambda s: screens.dialog_match(s, name), save_as=name + ".png")
    assert got >= 0.97, "hint %s not shown (%.3f)" % (name, got)
    desk.key("Return", at=(512, 384))
    got, _ = screens.wait(lambda s: screens.dialog_match(s, name) < 0.5 and 1.0 or 0.0)
    assert got == 1.0, "hint %s did not close" % name


def settle(screens, desk, page):
    """Page Down, then wait for the page label: every command posted before it has run, and
    none of them has a modal dialog up (which would hold the page change back)."""
    desk.key("Next")
    got, shot = screens.wait(lambda s: screens.page_label_match(s, page))
    assert got >= 0.99, "page %d not reached: a dialog may be open (%.3f)" % (page, got)
    return shot


def test_first_run_writes_the_options_file(suite):
    album = suite.new_home("first-run", options=None)
    album.start()
    assert v.poll(lambda: album.read("options2.dta") if os.path.exists(album.path("options2.dta")) else None)
    assert album.read("options2.dta") == v.options_bytes(1, 1, 1, 1)
    assert len(album.read("options2.dta")) == 32
    album.kill()


def test_each_hint_shows_once_and_never_again(suite, desk, screens):
    album = suite.new_home("hints", options=None)
    album.start()
    screens.to_book_by_click()

    desk.key("f")
    expect_hint(screens, desk, "FlipStkrDialogBkg")
    assert album.read("options2.dta") == v.options_bytes(0, 1, 1, 1)
    desk.click(*v.FRAME_SPOT)                     # ends the flip mode

    desk.key("r")
    expect_hint(screens, desk, "RemoveStkrDialogBkg")
    assert album.read("options2.dta") == v.options_bytes(0, 0, 1, 1)
    desk.click(*v.FRAME_SPOT)

    x, y = v.slot_pos(1017)
    desk.click(x + 30, y + 30)
    expect_hint(screens, desk, "NewStkrDialogBkg")
    assert album.read("options2.dta") == v.options_bytes(0, 0, 0, 1)
    screens.carry_to(400, 300)
    desk.click(v.SCENE_X + 400, v.SCENE_Y + 300)
    expect_hint(screens, desk, "MoveStkrDialogBkg")
    assert album.read("options2.dta") == v.options_bytes(0, 0, 0, 0)

    def second_round(page):
        desk.key("f")
        desk.click(*v.FRAME_SPOT)
        desk.key("r")
        desk.click(*v.FRAME_SPOT)
        screens.peel(1018, 600, 400)
        shot = settle(screens, desk, page)
        assert no_hint_dialog(screens, shot)

    second_round(2)
    assert album.read("options2.dta") == v.options_bytes(0, 0, 0, 0)
    assert screens.quit_by_key(album) == 0

    album.start()
    screens.to_book_by_click()
    second_round(2)
    assert album.read("options2.dta") == v.options_bytes(0, 0, 0, 0)


def _full_scene(count):
    """count stickers spread over the scene, farthest first."""
    records = []
    for k in range(count):
        records.append((k % 224, 20 + (k % 10) * 78, 20 + (k // 10) * 50, 11 + count - 1 - k, 0))
    return v.make_scene_file(records)


def test_104_sprites_show_the_no_more_dialog(suite, desk, screens):
    # 100 stickers and the four corner decorations: the limit.
    album = suite.new_home("limit", options=v.options_bytes(0, 0, 0, 0), scenes={1: _full_scene(100)})
    album.start()
    screens.to_book_by_click()
    x, y = v.slot_pos(1020)
    desk.click(x + 30, y + 30)
    got, _ = screens.wait(lambda s: screens.dialog_match(s, "NoMoreDialogBkg"), save_as="nomore.png")
    assert got >= 0.97, "no-more dialog not shown (%.3f)" % got
    desk.key("Return", at=(512, 384))
    got, _ = screens.wait(lambda s: screens.slot_match(s, 1020, 1, 0))
    assert got >= 0.97, "the slot does not show normal again (%.3f)" % got
    assert screens.quit_by_key(album) == 0
    assert len(album.scene(1)) == 100


def test_103_sprites_still_peel(suite, desk, screens):
    album = suite.new_home("below-limit", options=v.options_bytes(0, 0, 0, 0), scenes={1: _full_scene(99)})
    album.start()
    screens.to_book_by_click()
    screens.peel(1020, 400, 560)
    shot = settle(screens, desk, 2)
    assert screens.dialog_match(shot, "NoMoreDialogBkg") < 0.5
    # The page's writer thread saves it soon after the drop, not at a known moment.
    assert v.poll(lambda: len(album.scene(1)) == 100), "the page holds %d" % len(album.scene(1))


@pytest.mark.parametrize("damage", ["version 511", "text", "short"])
def test_a_damaged_options_file_is_rewritten_with_the_hints_on(suite, damage):
    seen = v.options_bytes(0, 0, 0, 0)
    data = {
        "version 511": seen[:12] + struct.pack("<i", 511) + seen[16:],
        "text": seen.replace(b"STKROPTN", b"STKROPTX"),
        # Two bytes into the flip flag: that flag's value is the reader's choice, the
        # three after it keep their defaults.
        "short": seen[:18],
    }[damage]
    album = suite.new_home("damaged-options-" + damage.replace(" ", "-"), options=data)
    album.start()

    def rewritten():
        now = album.read("options2.dta")
        return len(now) == 32 and now[:16] == seen[:16] and now[20:] == v.options_bytes()[20:] \
            and (damage == "short" or now == v.options_bytes(1, 1, 1, 1))
    assert v.poll(rewritten), "options2.dta now holds %r" % album.read("options2.dta")
