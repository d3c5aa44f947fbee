"""A page is kept whatever happens to the album's folder: a save directory deleted while the
album is open is made again, an album folder that cannot be written keeps its pages in the
profile's folder from then on, a page no disk takes stays as the child left it until one does,
and every change is on disk at once, so that a kill loses at most the sticker in the hand."""

import os
import shutil
import signal

import vellora_e2e as v

GOOD = [(0, 150, 150, 12, 0), (1, 450, 250, 11, 1)]
NEW_AT = (650, 420)


def read_only(album):
    """The album's folder and its save2 as an unpacked copy that cannot be written: only the
    harness's own output file is there beforehand to be appended to."""
    os.makedirs(album.path("save2"), exist_ok=True)
    album.write(b"", "wine.out")


def scene_of(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return v.parse_scene_file(f.read())


def wait_scene(path, want, timeout=15):
    """Until the file holds the stickers want (id, x, y, flipped), without any page change."""
    def holds():
        got = scene_of(path)
        return got is not None and sorted((r[0], r[1], r[2], r[4]) for r in got) == sorted(want)
    return v.poll(holds, timeout=timeout)


def placed(screens, slot=v.IDM_SLOT_FIRST, at=NEW_AT):
    x, y = v.place(screens, slot, *at)
    return (v.sticker_of(slot, 1), x, y, 0)


def dismiss_notice(suite, desk, contains):
    assert desk.wait_window(v.PAGES_NOTICE, timeout=30), "the parent is not told"
    rc, out = suite.probe("texts", "Vellora 2 pages")
    texts = " ".join(v.fields(line).get("text", "") for line in out.splitlines())
    for words in contains:
        assert words in texts, "%r not in the notice: %r" % (words, texts)
    desk.key("Return", at=(512, 384))
    assert desk.wait_no_window(v.PAGES_NOTICE)


def test_a_save_directory_deleted_while_the_album_is_open_is_made_again(album, screens):
    album.start()
    screens.to_book_by_click()
    first = placed(screens)
    assert wait_scene(album.path("save2", "page01.sav"), [first])
    shutil.rmtree(album.path("save2"))
    second = placed(screens, v.IDM_SLOT_FIRST + 1, (300, 300))
    assert wait_scene(album.path("save2", "page01.sav"), [first, second]), \
        "the page is not saved once save2 is gone"
    assert screens.quit_by_key(album) == 0


def test_an_album_folder_that_cannot_be_written_keeps_its_pages_in_the_profile(
        suite, desk, screens):
    album = suite.new_home("read-only-album", options=v.options_bytes(0, 0, 0, 0),
                           scenes={1: v.make_scene_file(GOOD)})
    kept = album.profile_folder()
    read_only(album)
    with v.immutable(album.home), v.immutable(album.path("save2")):
        album.start()
        screens.to_book_by_click()
        new = placed(screens)
        dismiss_notice(suite, desk, ["cannot keep the pages in its own folder"])
        want = [(r[0], r[1], r[2], r[4]) for r in GOOD] + [new]
        assert wait_scene(os.path.join(kept, "save2", "page01.sav"), want)
        assert screens.quit_by_key(album) == 0
        album.kill()
        assert album.read("save2", "page01.sav") == v.make_scene_file(GOOD)

        # The next start reads the pages where they are kept, and says nothing more.
        album.start()
        screens.to_book_by_click()
        for sid, x, y, flipped in want:
            assert screens.wait_sticker(sid, x, y, flipped=bool(flipped))[0] >= 0.97, \
                "sticker %d not back from the profile's folder" % sid
        assert not desk.windows(v.PAGES_NOTICE)
        assert screens.quit_by_key(album) == 0


def test_a_page_no_disk_takes_stays_as_the_child_left_it_until_one_does(suite, desk, screens):
    album = suite.new_home("nowhere-to-save", options=v.options_bytes(0, 0, 0, 0))
    # The album's own folder in the profile cannot be made either: a file is in its way.
    kept = album.profile_folder()
    os.makedirs(os.path.dirname(kept), exist_ok=True)
    with open(kept, "wb"):
        pass
    read_only(album)
    try:
        with v.immutable(album.home), v.immutable(album.path("save2")):
            album.start()
            screens.to_book_by_click()
            new = placed(screens)
            dismiss_notice(suite, desk, ["cannot save the pages"])
            desk.key("Next")
            assert screens.wait(lambda s: screens.page_label_match(s, 2))[0] >= 0.99
            desk.key("Up")
            assert screens.wait(lambda s: screens.page_label_match(s, 1))[0] >= 0.99
            assert screens.wait_sticker(*new[:3])[0] >= 0.97, "the page lost its sticker"
            assert not os.path.exists(album.path("save2", "page01.sav"))
        # The disk takes it again: the next page change saves the page.
        desk.key("Next")
        assert screens.wait(lambda s: screens.page_label_match(s, 2))[0] >= 0.99
        assert wait_scene(album.path("save2", "page01.sav"), [new])
        assert not desk.windows(v.PAGES_NOTICE), "told more than once"
        assert screens.quit_by_key(album) == 0
    finally:
        os.remove(kept)


def test_every_change_is_on_disk_at_once_and_a_kill_loses_only_the_sticker_in_hand(
        suite, desk, screens):
    album = suite.new_home("killed", options=v.options_bytes(0, 0, 0, 0),
                           scenes={1: v.make_scene_file(GOOD)})
    page = album.path("save2", "page01.sav")
    album.start()
    screens.to_book_by_click()
    want = [(r[0], r[1], r[2], r[4]) for r in GOOD]
    new = placed(screens)
    assert wait_scene(page, want + [new]), "a new sticker is not saved without a page change"
    # Flipped with a right-click: saved as it is done.
    gx, gy = screens.grip(*new[:3])
    desk.click(gx, gy, button=3)
    assert screens.wait_sticker(*new[:3], flipped=True)[0] >= 0.97
    new = new[:3] + (1,)
    assert wait_scene(page, want + [new]), "a flip is not saved without a page change"

    # Picked up and carried, then the program is killed: the page is as it was put down.
    desk.down(gx, gy)
    for step in range(1, 6):
        desk.move(gx - 40 * step, gy - 30 * step)
    assert screens.wait(lambda s: 1.0 - screens.sticker_match(s, *new[:3], flipped=True))[0] \
        >= 0.5, "the sticker did not follow the pointer"
    os.kill(album.proc.pid, signal.SIGKILL)
    album.wait_exit(20)
    desk.up()
    album.kill()
    got = sorted((r[0], r[1], r[2], r[4]) for r in scene_of(page))
    assert got == sorted(want + [new]), "the kill lost more than the sticker in hand: %r" % got
