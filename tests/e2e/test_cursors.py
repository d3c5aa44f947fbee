"""The cursor as the scene shows it: hidden while a peeled sticker is carried, a hand over a
sticker, the flip and remove cursors while those modes are armed, the arrow over buttons."""

import vellora_e2e as v
from vellora_e2e import cursor, settled_cursor


def test_the_cursor_hides_while_a_peeled_sticker_is_carried(suite, album, desk, screens):
    album.start()
    screens.to_book_by_click()
    x, y = v.slot_pos(1017)
    desk.click(x + 30, y + 30)
    screens.carry_to(400, 300)
    assert v.poll(lambda: cursor(suite)[0] == 0, timeout=5), "cursor shown while carrying"
    desk.click(v.SCENE_X + 400, v.SCENE_Y + 300)
    assert v.poll(lambda: cursor(suite)[0] == 1, timeout=5), "cursor still hidden after the drop"


def test_the_cursor_follows_the_scene_mode(suite, album, desk, screens):
    album.start()
    screens.to_book_by_click()
    sx, sy = screens.placed_at(0, 400, 300)
    screens.peel(1017, 400, 300)
    assert screens.wait_sticker(0, sx, sy)[0] >= 0.97
    on_sticker = screens.grip(0, sx, sy)
    empty = (v.SCENE_X + 700, v.SCENE_Y + 120)
    slot = (v.slot_pos(1030)[0] + 30, v.slot_pos(1030)[1] + 30)

    arrow = settled_cursor(suite, desk, *empty)
    hand = settled_cursor(suite, desk, *on_sticker)
    assert arrow[0] == 1 and hand[0] == 1
    assert hand != arrow, "no hand cursor over a sticker"

    desk.key("f")
    flip = settled_cursor(suite, desk, *empty)
    assert flip not in (arrow, hand), "no flip cursor in flip mode"
    assert settled_cursor(suite, desk, *on_sticker) == flip, "the flip cursor changed over a sticker"
    assert settled_cursor(suite, desk, *slot) == arrow, "a button shows no arrow in flip mode"
    desk.click(*empty)                            # ends flip mode: the hand, then the arrow
    assert settled_cursor(suite, desk, *empty) == arrow

    desk.key("r")
    remove = settled_cursor(suite, desk, *empty)
    assert remove not in (arrow, hand, flip), "no remove cursor in remove mode"
    desk.click(*v.FRAME_SPOT)                     # a click on the frame ends it with the arrow
    assert settled_cursor(suite, desk, *empty) == arrow
