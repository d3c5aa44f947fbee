"""What comes to the album from outside a child's hand: Windows ending the session, the mouse
taken away in the middle of a drag, and the Start command arriving twice."""

import vellora_e2e as v
from vellora_e2e import fields, place, sticker_of


def probe_ok(suite, *args):
    rc, out = suite.probe(*args, timeout=90)
    assert rc == 0, "WinProbe %s: %r" % (" ".join(str(a) for a in args), out)
    return fields(out.strip().splitlines()[-1]) if "=" in out else {}


def placed_records(album, index):
    return sorted((r[0], r[1], r[2], r[4]) for r in album.scene(index))


def test_log_off_saves_the_page_with_the_carried_sticker_put_down(suite, book, desk, screens):
    """A sticker placed, another peeled and carried, then what Windows sends at a log-off:
    page01.sav is written before WM_ENDSESSION returns, with both where they are, and
    nothing is shown. The program then waits for Windows to end it."""
    a, b = sticker_of(1017), sticker_of(1018)
    ax, ay = place(screens, 1017, 300, 250)
    x, y = v.slot_pos(1018)
    desk.click(x + 30, y + 30)
    screens.carry_to(600, 380)
    bx, by = screens.placed_at(b, 600, 380)
    assert screens.wait_sticker(b, bx, by)[0] >= 0.97, "the peeled sticker is not carried"

    out = suite.probe("endsession", timeout=90)[1]
    answers = {k: val for line in out.strip().splitlines() for k, val in fields(line).items()}
    assert answers.get("query") == "1", "WM_QUERYENDSESSION: %r" % out
    assert answers.get("end") == "0", "WM_ENDSESSION: %r" % out
    assert placed_records(book, 1) == sorted([(a, ax, ay, 0), (b, bx, by, 0)])
    assert book.running(), "the program ended by itself"
    # No dialog: the main window is the program's only window on screen.
    assert probe_ok(suite, "windows")["count"] == "1"
    got, _ = screens.wait(lambda s: min(screens.sticker_match(s, a, ax, ay),
                                        screens.sticker_match(s, b, bx, by)),
                          save_as="after_end_session.png")
    assert got >= 0.97, "the page does not show both stickers after the save (%.3f)" % got
    book.kill()


def test_a_drag_whose_mouse_went_elsewhere_ends_and_a_right_click_keeps_the_sticker(
        suite, book, desk, screens):
    """A press on the placed sticker whose release never comes (sent to the scene window, so
    that no button is down afterwards, as after a release that got lost), then the capture
    goes: by a cancel mode to the main window, then by a capture change of the scene window.
    The drag ends where the sticker is; the right click away from it that follows deletes
    nothing and moves nothing, and the right click on it flips it."""
    sid = sticker_of(1018)
    x, y = place(screens, 1018, 300, 250)
    flipped = 0
    for how, (rx, ry) in (("cancel-mode", (650, 420)), ("lose-capture", (560, 150))):
        gx, gy = screens.grip(sid, x, y)
        probe_ok(suite, "press-scene", gx - v.SCENE_X, gy - v.SCENE_Y)
        # The press centres the sticker on its point.
        x, y = screens.placed_at(sid, gx - v.SCENE_X, gy - v.SCENE_Y)
        assert screens.wait_sticker(sid, x, y, flipped=bool(flipped))[0] >= 0.97, \
            "%s: the pressed sticker is not where the press put it" % how
        probe_ok(suite, how)
        # A drag still going on would bring the sticker here, and the click would delete it.
        desk.click(v.SCENE_X + rx, v.SCENE_Y + ry, button=3)
        # Input is handled in order: once the flip shows, the click before it has been too.
        desk.click(gx, gy, button=3)
        flipped ^= 1
        got, _ = screens.wait_sticker(sid, x, y, flipped=bool(flipped),
                                      save_as="after_%s.png" % how)
        assert got >= 0.97, "%s: the sticker is not where the drag ended (%.3f)" % (how, got)
        left = v.bare(screens, 1, sid, *screens.placed_at(sid, rx, ry))
        assert screens.wait(left)[0] >= 0.99, \
            "%s: something was left where the right click was" % how
    assert screens.quit_by_key(book) == 0
    assert placed_records(book, 1) == [(sid, x, y, flipped)]


def test_start_posted_twice_builds_the_book_once(suite, album, desk, screens):
    album.start()
    assert screens.wait(screens.title_match, timeout=30)[0] >= 0.97, "title screen not shown"
    assert probe_ok(suite, "start-twice")["posted"] == "1"
    got, _ = screens.wait(screens.book_match, timeout=30)
    assert got >= 0.97, "book screen not shown (%.3f)" % got
    sid = sticker_of(1020)
    x, y = place(screens, 1020, 420, 300)
    assert screens.quit_by_key(album) == 0
    assert placed_records(album, 1) == [(sid, x, y, 0)]
