"""Where the album lives: it finds its files beside itself whatever folder it is started from,
whatever letters its folder's name holds and however long its path is, and says plainly when
the path is too long for any use."""

import os

import vellora_e2e as v

TOO_LONG = ("Vellora cannot start here: the path of its folder (%s) is too long for Windows. "
            "Move the folder to a place with a shorter path and start Vellora again.")


def _home_of_windows_length(suite, name, length):
    """A start directory below the suite's folder whose Wine name (Z:\\...) has exactly
    `length` characters, made of nested folders that each fit in a name."""
    path = os.path.join(suite.work, name)
    while len(v.wine_path(path)) < length:
        room = length - len(v.wine_path(path)) - 1
        path = os.path.join(path, "d" * min(room, 120))
    assert len(v.wine_path(path)) == length
    return path[len(suite.work) + 1:]


def _page_with_one_sticker(album, screens):
    """Starts the album, puts the first slot's sticker on page 1, quits; returns its record."""
    album.start()
    screens.to_book_by_click()
    sid = v.sticker_of(v.IDM_SLOT_FIRST, 1)
    x, y = v.place(screens, v.IDM_SLOT_FIRST, 300, 250)
    assert screens.quit_by_key(album) == 0
    return sid, x, y


def _box(suite, desk):
    """The rectangle and texts of the one message box titled Error."""
    assert desk.wait_window("^Error$", timeout=30), "no message box titled Error"
    rc, out = suite.probe("texts", "Error")
    lines = out.splitlines()
    window = [v.fields(l) for l in lines if l.startswith("window")]
    texts = [v.fields(l).get("text", "") for l in lines if l.startswith("child")]
    assert window, out
    left, top, right, bottom = (int(n) for n in window[0]["rect"].split(","))
    return (left, top, right, bottom), texts


def test_started_by_full_path_from_another_folder(suite, screens):
    album = suite.new_home("own_folder", options=v.options_bytes(0, 0, 0, 0))
    elsewhere = os.path.join(suite.work, "elsewhere")
    os.makedirs(elsewhere, exist_ok=True)
    album.start(cwd=elsewhere)
    screens.to_book_by_click()
    sid = v.sticker_of(v.IDM_SLOT_FIRST, 1)
    x, y = v.place(screens, v.IDM_SLOT_FIRST, 300, 250)
    assert screens.quit_by_key(album) == 0
    assert [r[:3] for r in album.scene(1)] == [(sid, x, y)]
    assert sorted(os.listdir(elsewhere)) == ["wine.out"], \
        "the program wrote into the folder it was started from"


def test_folder_named_in_cyrillic_chinese_and_an_emoji(suite, screens):
    # Every hint seen: read from anywhere else, the options would show one over the sticker.
    options = v.options_bytes(0, 0, 0, 0)
    album = suite.new_home("\u0414\u0435\u0442\u0438 \u56fe\u753b \u2728", options=options)
    sid, x, y = _page_with_one_sticker(album, screens)
    assert [r[:3] for r in album.scene(1)] == [(sid, x, y)]
    assert album.read("options2.dta") == options
    assert not [n for n in os.listdir(album.home) if "?" in n]
    assert not [n for n in os.listdir(os.path.dirname(album.home)) if "?" in n], \
        "a folder named with question marks was made beside it"


def test_start_folder_of_240_characters_keeps_its_pages(suite, screens):
    album = suite.new_home(_home_of_windows_length(suite, "long240", 240),
                           options=v.options_bytes(0, 0, 0, 0))
    sid, x, y = _page_with_one_sticker(album, screens)
    assert [r[:3] for r in album.scene(1)] == [(sid, x, y)]
    left = [n for n in os.listdir(album.path("save2")) if n.endswith(".tmp")]
    assert left == [], "temporary files left behind: %r" % left


def test_start_folder_too_long_for_its_files_says_so_on_the_screen(suite, desk):
    # Wine names a file by its Unix path below the prefix's drive link, which the system
    # takes up to 4095 bytes: the program's own file is just within that, its data files
    # and saves are past it.
    drive = os.path.join(suite.prefix, "dosdevices", "z:")
    limit = 4095 - len(drive)
    # "Z:" and the Unix path; Vellora2.exe ends 1 byte inside the limit, data2\s0101.dat 2 past.
    name = _home_of_windows_length(suite, "too_long", 2 + limit - 14)
    album = suite.new_home(name, scenes={1: v.make_scene_file([(0, 100, 100, 12, 0)])})
    saved = album.read("save2", "page01.sav")
    album.start(wait=False)
    (left, top, right, bottom), texts = _box(suite, desk)
    start = v.wine_path(album.home)
    shown = start[:31] + "\u2026" + start[-31:]
    assert TOO_LONG % shown in texts, "message box texts: %r" % texts
    assert 0 <= left and right <= v.SCREEN_W and 0 <= top and bottom <= v.SCREEN_H, \
        "the box (%d, %d)-(%d, %d) is not on the 1024 x 768 screen" % (left, top, right, bottom)
    assert not desk.windows(v.MAIN_TITLE)
    desk.key("Return", at=(512, 384))
    assert album.wait_exit(20) == 0
    assert album.read("save2", "page01.sav") == saved
    album.kill()
