"""Scene files that were damaged outside the program: what is whole is restored, the rest is
left out, and the program runs on and writes a well-formed file again, after moving a file it
could not read whole aside. A page whose background does not load and a save file that another
program holds while it is restored leave every save file as it was. A sticker whose picture does
not load keeps its place in its page's file until the picture is back."""

import os
import shutil

import pytest

import vellora_e2e as v

GOOD = [(0, 150, 150, 12, 0), (1, 450, 250, 11, 1)]


CASES = {
    # Records whose sticker id names no picture: never an index outside the table.
    "ids out of range": v.make_scene_file([GOOD[0], (224, 300, 300, 11, 0), (-1, 320, 320, 11, 0),
                                           (0x7FFFFFFF, 10, 10, 11, 0), GOOD[1]]),
    # A third record cut 7 bytes in: two stickers come back.
    "cut record": v.make_scene_file(GOOD + [(2, 600, 300, 10, 0)])[:16 + 40 + 7],
    "wrong text": v.make_scene_file(GOOD).replace(b"VELLORA2", b"VELLORA3"),
    # A page of another version, with two stickers.
    "version 513": v.make_scene_file(GOOD)[:12] + (513).to_bytes(4, "little")
    + v.make_scene_file(GOOD)[16:],
}
# Files the program could not read whole: moved aside, bytes and all, before page 1 is saved.
NOT_WHOLE = {"cut record", "wrong text", "version 513"}


@pytest.mark.parametrize("case", list(CASES))
def test_a_damaged_scene_file(suite, desk, screens, case):
    album = suite.new_home("scene-" + case.replace(" ", "-"), options=v.options_bytes(0, 0, 0, 0),
                           scenes={1: CASES[case]})
    album.start()
    screens.to_book_by_click()
    expect = [] if case in ("wrong text", "version 513") else GOOD
    for sid, x, y, _, flipped in expect:
        got, _ = screens.wait_sticker(sid, x, y, flipped=bool(flipped))
        assert got >= 0.97, "sticker %d not restored at (%d, %d): %.3f" % (sid, x, y, got)
    # The page visited is left for the next one.
    desk.key("Next")
    assert screens.wait(lambda s: screens.page_label_match(s, 2))[0] >= 0.99
    assert screens.quit_by_key(album) == 0
    kept = [(r[0], r[1], r[2], r[4]) for r in album.scene(1)]
    assert sorted(kept) == sorted((r[0], r[1], r[2], r[4]) for r in expect)
    aside = album.path("save2", "page01.sav.unreadable")
    if case in NOT_WHOLE:
        assert album.read("save2", "page01.sav.unreadable") == CASES[case]
    else:
        assert not os.path.exists(aside)
    assert not os.path.exists(aside + "2")


def test_a_background_that_does_not_load_leaves_every_save_file_as_it_was(suite, desk, screens):
    page1 = v.make_scene_file(GOOD)
    page2 = v.make_scene_file([(2, 600, 300, 11, 0)])
    album = suite.new_home("bad-background", options=v.options_bytes(0, 0, 0, 0),
                           scenes={1: page1, 2: page2})
    # The data file is a link to the shared assets: put a damaged one in its place.
    os.remove(album.path("data2", "p0001.dat"))
    album.write(b"V2" + bytes(10), "data2", "p0001.dat")
    album.start()
    screens.to_book_by_click()
    desk.shot(save_as="bad_background_start.png")
    # The child plays on that page; the program rebuilds it for the about box.
    screens.peel(1017, 400, 300)
    desk.key("i")
    assert screens.wait(lambda s: screens.dialog_match(s, "AboutDialogBkg"))[0] >= 0.97
    desk.key("Escape", at=(512, 384))
    assert screens.wait(lambda s: 1.0 - screens.dialog_match(s, "AboutDialogBkg"))[0] >= 0.5

    desk.key("Next")
    assert screens.wait(lambda s: screens.page_label_match(s, 2))[0] >= 0.99
    assert screens.wait_sticker(2, 600, 300)[0] >= 0.97, "page 2's sticker not shown"
    # Back on the damaged page: its own stickers, once, and nothing of page 2's.
    desk.key("Up")
    assert screens.wait(lambda s: screens.page_label_match(s, 1))[0] >= 0.99
    for sid, x, y, _, flipped in GOOD:
        assert screens.wait_sticker(sid, x, y, flipped=bool(flipped))[0] >= 0.97, \
            "page 1's sticker %d not shown" % sid
    assert screens.wait(lambda s: 1.0 - screens.sticker_match(s, 2, 600, 300),
                        save_as="bad_background.png")[0] >= 0.5, "page 2's sticker shows on page 1"
    desk.key("Next")
    assert screens.wait(lambda s: screens.page_label_match(s, 2))[0] >= 0.99
    assert screens.wait_sticker(2, 600, 300)[0] >= 0.97, "page 2's sticker not shown again"

    assert screens.quit_by_key(album) == 0
    assert album.read("save2", "page01.sav") == page1
    assert album.read("save2", "page02.sav") == page2


# A hundred stickers as the program writes them: farthest first, layers 110 down to 11.
HELD = [(i % 28, 20 + 6 * i, 30 + 4 * i, 110 - i, 0) for i in range(100)]


@pytest.mark.parametrize("case", ["start-up", "page up", "a new sticker"])
def test_a_save_file_held_by_another_program_while_it_is_restored(suite, desk, screens, case):
    index = 0 if case == "page up" else 1
    saved = v.make_scene_file(HELD)
    album = suite.new_home("held-" + case.replace(" ", "-"), options=v.options_bytes(0, 0, 0, 0),
                           scenes={index: saved})
    name = ["buy_me.sav", "page01.sav"][index]
    hold = v.FileHold(suite, album.path("save2", name))
    try:
        album.start()
        screens.to_book_by_click()
        if case == "page up":
            desk.key("Up")
            assert screens.wait(lambda s: screens.page_label_match(s, 0))[0] >= 0.99
        assert screens.wait(lambda s: screens.background_match(s, index, (100, 100, 600, 400)))[0] \
            >= 0.99, "the scene is not empty while its file is held"
    finally:
        hold.release()

    if case == "a new sticker":
        x, y = v.place(screens, 1017, 400, 300)
        assert screens.quit_by_key(album) == 0
        assert album.read("save2", name) == v.make_scene_file([(0, x, y, 11, 0)])
        return
    # Leaving the page or rebuilding it keeps the file; read again, it brings the stickers back.
    if case == "page up":
        desk.key("Next")
        assert screens.wait(lambda s: screens.page_label_match(s, 1))[0] >= 0.99
        assert album.read("save2", name) == saved
        desk.key("Up")
    else:
        desk.key("i")
        assert screens.wait(lambda s: screens.dialog_match(s, "AboutDialogBkg"))[0] >= 0.97
        assert album.read("save2", name) == saved
        desk.key("Escape", at=(512, 384))
    got, _ = screens.wait_sticker(*HELD[-1][:3], save_as="held_%s.png" % case.replace(" ", "_"))
    assert got >= 0.97, "the stickers did not come back once the file could be read"
    assert screens.quit_by_key(album) == 0
    assert album.read("save2", name) == saved


# Sticker 60 between sticker 0 beneath it and sticker 1 above it, as the program writes them.
AROUND = [(0, 150, 150, 13, 0), (60, 350, 200, 12, 1), (1, 550, 250, 11, 0)]


def test_a_sticker_whose_picture_does_not_load_keeps_its_place_until_it_loads(suite, desk,
                                                                               screens):
    album = suite.new_home("picture-missing", options=v.options_bytes(0, 0, 0, 0),
                           scenes={1: v.make_scene_file(AROUND)})
    # A picture that is not there at all stops the start-up's check of the data files; one that
    # does not load passes it. The file is a link to the shared assets: only this album's goes.
    picture = album.path("data2", "s0305.dat")
    os.remove(picture)
    album.write(b"V2" + bytes(10), "data2", "s0305.dat")
    album.start()
    screens.to_book_by_click()
    for sid, x, y, _, flipped in (AROUND[0], AROUND[2]):
        assert screens.wait_sticker(sid, x, y, flipped=bool(flipped))[0] >= 0.97, \
            "sticker %d not restored" % sid
    # The page is saved and built again on a page change, and once more at the close.
    desk.key("Next")
    assert screens.wait(lambda s: screens.page_label_match(s, 2))[0] >= 0.99
    desk.key("Up")
    assert screens.wait(lambda s: screens.page_label_match(s, 1))[0] >= 0.99
    assert screens.quit_by_key(album) == 0
    assert album.scene(1) == AROUND

    os.remove(picture)
    shutil.copy2(os.path.join(suite.assets, "data2", "s0305.dat"), picture)
    album.start()
    screens.to_book_by_click()
    sid, x, y, _, flipped = AROUND[1]
    got, _ = screens.wait_sticker(sid, x, y, flipped=bool(flipped), save_as="picture_back.png")
    assert got >= 0.97, "sticker 60 not shown once its picture is back: %.3f" % got
    assert screens.quit_by_key(album) == 0
    assert album.scene(1) == AROUND
