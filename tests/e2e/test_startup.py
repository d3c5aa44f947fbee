"""Start-up: the title screen, the way into the book, one instance only, and refusing to
start without a data file."""

import os

import pytest

import vellora_e2e as v
from vellora_formats.pe import imported_libraries


def test_title_screen_then_click_on_start_opens_the_book(album, desk, screens):
    album.start()
    got, shot = screens.wait(screens.title_match, save_as="title.png")
    assert got >= 0.97, "title picture and Start button not shown (%.3f)" % got
    assert screens.title_background_match(shot) >= 0.99, \
        "the background is not the tile's top-left 8 x 8 block repeated"

    screens.to_book_by_click()
    # The scene, the label and the slots are painted one after another: wait for them all.
    got, shot = screens.wait(
        lambda s: min([screens.background_match(s, 1, (200, 150, 440, 280))] +
                      [screens.slot_match(s, slot, 1, 0) for slot in (1017, 1030, 1044)]),
        save_as="book.png")
    assert screens.background_match(shot, 1, (200, 150, 440, 280)) >= 0.99, \
        "scene 1's background not shown in the scene window"
    assert screens.page_label_match(shot, 1) >= 0.99
    # The first category's tab shows down, the others up; the slots show sheet 1.
    assert screens.tab_state_match(shot, 1009, down=True) >= 0.97
    assert screens.tab_state_match(shot, 1010, down=False) >= 0.97
    for slot in (1017, 1030, 1044):
        assert screens.slot_match(shot, slot, 1, 0) >= 0.97, "slot %d" % slot


@pytest.mark.parametrize("key", ["Return", "space"])
def test_enter_or_space_on_the_title_opens_the_book(album, desk, screens, key):
    album.start()
    assert screens.wait(screens.title_match)[0] >= 0.97
    desk.key(key, at=(100, 300))
    got, _ = screens.wait(screens.book_match)
    assert got >= 0.97, "book screen not shown after %s (%.3f)" % (key, got)


def test_enter_on_the_book_changes_nothing(album, desk, screens):
    album.start()
    screens.to_book_by_click()
    desk.key("Return")
    # Page Down runs after whatever Enter would have posted: the book is still up, on page 2.
    desk.key("Next")
    got, shot = screens.wait(lambda s: screens.page_label_match(s, 2))
    assert got >= 0.99, "page label 2 not shown (%.3f)" % got
    assert screens.bands_match(shot) >= 0.97


def test_keys_on_the_title_leave_the_hidden_page_and_the_hints_alone(suite, desk, screens):
    # Two stickers saved on the page the book opens at, and the flip and remove hints not
    # yet seen.
    records = [(0, 100, 100, 12, 0), (1, 400, 300, 11, 0)]
    saved = v.make_scene_file(records)
    options = v.options_bytes(flip=1, remove=1, new=0, move=0)
    album = suite.new_home("title_keys", options=options, scenes={1: saved})
    album.start()
    assert screens.wait(screens.title_match)[0] >= 0.97
    for key in ("c", "Next", "Down", "f", "r"):
        desk.key(key, at=(100, 300))
    # Still the title: nothing showed, nothing drew over it.
    got, shot = screens.wait(screens.title_match, save_as="title_after_keys.png")
    assert got >= 0.97, "the title screen changed under the keys (%.3f)" % got
    # Enter is handled after every key before it: by the time the book shows, they all ran.
    desk.key("Return", at=(100, 300))
    got, shot = screens.wait(screens.book_match)
    assert got >= 0.97, "book screen not shown after Enter (%.3f)" % got
    got, shot = screens.wait(lambda s: min(screens.sticker_match(s, sid, x, y)
                                           for sid, x, y, _, _ in records))
    assert got >= 0.97, "the saved stickers are not on the first page (%.3f)" % got
    assert screens.page_label_match(shot, 1) >= 0.99, "the page changed on the title screen"
    assert album.read("save2", "page01.sav") == saved
    assert album.read("options2.dta") == options, "a hint was used up on the title screen"

    # On the book the same keys act: the flip hint is still due.
    desk.key("f")
    got, _ = screens.wait(lambda s: screens.dialog_match(s, "FlipStkrDialogBkg"))
    assert got >= 0.97, "no flip hint on the book (%.3f)" % got
    desk.key("Return", at=(512, 384))
    assert v.poll(lambda: album.read("options2.dta") == v.options_bytes(0, 1, 0, 0))


def _main_window(suite):
    rc, out = suite.probe("find")
    assert rc == 0, "no main window: %s" % out
    return v.fields(out.splitlines()[-1])


def _run_second_copy(suite, album):
    """The same executable file again (its shared data section is per file), same directory."""
    second = v.Album(suite, album.home)
    suite.albums.append(second)
    second.start(wait=False)
    return second.wait_exit(20)


def test_second_copy_exits_0_and_leaves_one_window(suite, album, desk, screens):
    album.start()
    screens.to_book_by_click()
    first = _main_window(suite)

    rc = _run_second_copy(suite, album)
    assert rc == 0, "second copy ended with %r" % rc
    assert len(desk.windows(v.MAIN_TITLE)) == 1
    now = _main_window(suite)
    assert now["hwnd"] == first["hwnd"] and now["visible"] == "1"
    assert album.running()


def test_second_copy_restores_a_minimised_first(suite, album, desk, screens):
    album.start()
    screens.to_book_by_click()
    rc, out = suite.probe("minimize")
    assert "iconic=1" in out, out

    assert _run_second_copy(suite, album) == 0
    state = v.poll(lambda: _main_window(suite)["iconic"] == "0", timeout=10)
    assert state, "the first window is still minimised"
    assert v.poll(lambda: suite.probe("foreground")[1].strip() == "foreground=1", timeout=10)
    got, _ = screens.wait(screens.book_match)
    assert got >= 0.97, "the book is not shown again (%.3f)" % got


def test_second_copy_leaves_the_first_disabled_under_its_about_box(suite, album, desk, screens):
    album.start()
    screens.to_book_by_click()
    about = lambda s: screens.dialog_match(s, "AboutDialogBkg")
    desk.key("i")
    assert screens.wait(about)[0] >= 0.97, "about box not shown"
    assert _main_window(suite)["enabled"] == "0"

    assert _run_second_copy(suite, album) == 0
    assert _main_window(suite)["enabled"] == "0", "the second copy enabled the window"
    assert screens.wait(about)[0] >= 0.97, "the about box is no longer in front"
    # A click on Next Page beside the box must not turn the page beneath it.
    screens.press_command(v.IDM_NEXTPAGE)
    desk.key("Escape", at=(512, 384))
    assert screens.wait(lambda s: 1.0 - about(s))[0] >= 0.5, "about box still up"
    assert v.poll(lambda: _main_window(suite)["enabled"] == "1"), "not enabled after the box"
    # Whatever the click did has run by now; one page down must show page 2.
    desk.key("Next")
    # The label is drawn at once, the scene on its next paint: wait for both.
    got, shot = screens.wait(lambda s: min(screens.page_label_match(s, 2),
                                           screens.background_match(s, 2, (200, 150, 440, 280))),
                             threshold=0.99)
    assert screens.page_label_match(shot, 2) >= 0.99, "not on page 2 after one page down"
    assert screens.background_match(shot, 2, (200, 150, 440, 280)) >= 0.99


def test_missing_data_file_is_named_and_nothing_starts(suite, desk):
    album = suite.new_home("missing")
    # Both are missing; the sticker pictures are checked before the Start button's picture.
    for name in ("s0428.dat", "b0013.dat"):
        os.unlink(album.path("data2", name))
    album.start(wait=False)
    assert desk.wait_window("^Error$", timeout=30), "no message box titled Error"
    rc, out = suite.probe("texts", "Error")
    expected = "A file (%s\\data2\\s0428.dat) needed for Vellora is missing." % v.wine_path(album.home)
    texts = [v.fields(line).get("text", "") for line in out.splitlines() if line.startswith("child")]
    assert expected in texts, "message box texts: %r" % texts
    assert not desk.windows(v.MAIN_TITLE), "a main window is shown beside the message box"
    assert len(desk.windows("^Error$")) == 1

    desk.key("Return", at=(512, 384))
    assert album.wait_exit(20) == 0
    assert os.path.isdir(album.path("save2")), "the save directory is made before the check"
    assert not os.path.exists(album.path("options2.dta")), "options are loaded only after the check"
    album.kill()


@pytest.mark.parametrize("library", [
    "comdlg32.dll",  # the print dialog's, loaded at the first print
    "winmm.dll",     # music's and sounds', loaded at their first call, after the title
    "ddraw.dll",     # the mode switch's, loaded while the data file check runs
])
def test_libraries_the_title_does_not_need_are_not_imported(library):
    exe = os.environ.get("VELLORA_EXE", "")
    if not os.path.isfile(exe):
        pytest.fail("Vellora2.exe was not built (VELLORA_EXE=%r)" % exe, pytrace=False)
    libraries = imported_libraries(exe)
    assert "user32.dll" in libraries and "gdi32.dll" in libraries, libraries
    # Loaded at every start, it and what it brings would hold up the title screen.
    assert library not in libraries, libraries
