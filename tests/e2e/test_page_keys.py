"""Page keys as a child types them: the press flash seen on the screen with the new page,
keys typed faster than pages show each turning one page and settling soon after the last,
and a held key that stops when it is let go. Q quits at once afterwards."""

import time

import vellora_e2e as v

LABEL_AND_NEXT_BUTTON = (414, 694, 673 - 414, 754 - 694)   # the page label and Page Down's button


def look(desk):
    return desk.grab(*LABEL_AND_NEXT_BUTTON)


def label_index(screens, shot):
    """Which of the three pages' labels the shot shows, or None (between two)."""
    for index in range(3):
        if screens.page_label_match(shot, index) >= 0.99:
            return index
    return None


def settle(desk, screens, quiet=1.0, limit=60):
    """Looks at the label until it has not changed for `quiet` seconds; returns the label
    shown then and the seconds from the call to its last change."""
    start = time.monotonic()
    last, changed = label_index(screens, look(desk)), start
    while time.monotonic() - changed < quiet and time.monotonic() - start < limit:
        now = label_index(screens, look(desk))
        if now != last:
            last, changed = now, time.monotonic()
        time.sleep(0.01)
    return last, changed - start


def test_a_page_key_shows_its_button_down_with_the_new_page_then_up(book, desk, screens):
    # The button goes down and the command runs at once: the first look that finds the new
    # page finds the button down beside it, and later the button up on the same page. Each
    # try is one key; a look late enough to miss the flash (a busy machine) tries again.
    desk.move(*v.FRAME_SPOT)
    page, seen_down = 1, 0
    for attempt in range(5):
        desk.key("Next")
        page = (page + 1) % 3
        deadline = time.monotonic() + 20
        shot = look(desk)
        while label_index(screens, shot) != page and time.monotonic() < deadline:
            shot = look(desk)
        assert label_index(screens, shot) == page, "page %d not shown after Page Down" % page
        down = screens.command_state_match(shot, v.IDM_NEXTPAGE, down=True) >= 0.97
        if down:
            shot.save(desk.workdir + "/flash-down-%d.png" % attempt)
        while screens.command_state_match(shot, v.IDM_NEXTPAGE, down=False) < 0.97 \
                and time.monotonic() < deadline:
            shot = look(desk)
        assert screens.command_state_match(shot, v.IDM_NEXTPAGE, down=False) >= 0.97, \
            "the button stays down after the flash"
        assert label_index(screens, shot) == page
        seen_down += down
        if seen_down:
            break
    assert seen_down, "the button never showed down beside the new page"


def test_keys_typed_faster_than_pages_each_turn_one_page_and_settle(book, desk, screens):
    # 151 presses, 5 ms apart: each turns a page (from page 1, 151 turns end on page 2), the
    # label comes to rest soon after the last key, and Q then quits at once.
    desk.keys(["Next"] * 151, 5)
    shown, last_change = settle(desk, screens)
    assert shown == 2, "151 page keys from page 1 ended on page %r" % shown
    assert last_change < 8, "pages still turning %.1f s after the last key" % last_change
    assert screens.quit_by_key(book) == 0


def test_a_held_page_key_stops_turning_pages_when_let_go(book, desk, screens):
    desk.hold_key("Next", 6)
    shown, last_change = settle(desk, screens)
    assert shown is not None
    assert last_change < 5, "pages still turning %.1f s after the key was let go" % last_change
    assert screens.quit_by_key(book) == 0
