"""Scene files that were damaged outside the program: what is whole is restored, the rest is
left out, and the program runs on and writes a well-formed file again."""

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
}


@pytest.mark.parametrize("case", list(CASES))
def test_a_damaged_scene_file(suite, desk, screens, case):
    album = suite.new_home("scene-" + case.replace(" ", "-"), options=v.options_bytes(0, 0, 0, 0),
                           scenes={1: CASES[case]})
    album.start()
    screens.to_book_by_click()
    expect = [] if case == "wrong text" else GOOD
    for sid, x, y, _, flipped in expect:
        got, _ = screens.wait_sticker(sid, x, y, flipped=bool(flipped))
        assert got >= 0.97, "sticker %d not restored at (%d, %d): %.3f" % (sid, x, y, got)
    assert screens.quit_by_key(album) == 0
    kept = [(r[0], r[1], r[2], r[4]) for r in album.scene(1)]
    assert sorted(kept) == sorted((r[0], r[1], r[2], r[4]) for r in expect)
