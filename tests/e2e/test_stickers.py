"""Stickers on the scene: peeling, carrying, dropping, dragging, flipping with the right
button, the three pages, and the scene kept across a restart."""

import os

import pytest

import vellora_e2e as v
from vellora_e2e import bare, place, sticker_of


def test_peel_carry_and_drop_a_sticker(book, screens):
    x, y = place(screens, 1017, 300, 250)
    # Dropped: the slot it came from shows its normal picture again.
    got, _ = screens.wait(lambda s: screens.slot_match(s, 1017, 1, 0), save_as="one_sticker.png")
    assert got >= 0.97, "slot 1017 not back to normal (%.3f)" % got


def test_category_tab_redraws_all_slots(book, desk, screens):
    screens.click_tab(1011)
    got, shot = screens.wait(lambda s: min(screens.slot_match(s, slot, 3, 0)
                                           for slot in (1017, 1025, 1026, 1035, 1036, 1044)))
    assert got >= 0.97, "slots do not show sheet 3 (%.3f)" % got
    assert screens.tab_state_match(shot, 1011, down=True) >= 0.97
    assert screens.tab_state_match(shot, 1009, down=False) >= 0.97
    # The slot's sticker now comes from sheet 3.
    place(screens, 1020, 420, 300, category=3)


def test_drag_moves_a_sticker(book, desk, screens):
    sid = sticker_of(1018)
    x, y = place(screens, 1018, 300, 250)
    gx, gy = screens.grip(sid, x, y)
    desk.drag(gx, gy, v.SCENE_X + 520, v.SCENE_Y + 330)
    nx, ny = screens.placed_at(sid, 520, 330)
    got, _ = screens.wait_sticker(sid, nx, ny)
    assert got >= 0.97, "dragged sticker not at (%d, %d): %.3f" % (nx, ny, got)
    got, _ = screens.wait(bare(screens, 1, sid, x, y))
    assert got >= 0.99, "the old place still shows the sticker (%.3f)" % got


def test_a_drag_let_go_while_the_program_picks_the_sticker_up_lands_where_it_was_let_go(
        book, desk, screens):
    """Pressed, moved and let go in one quick stroke: the release can reach the program only
    after it has picked the sticker up and confined the cursor to the scene. The stroke is
    made with a pause after the press of each length in the table, so that some releases come
    while the press is still being handled."""
    sid = sticker_of(1018)
    x, y = place(screens, 1018, 300, 250)
    targets = [(560, 330), (300, 250), (700, 150), (200, 420)]
    for k in range(40):
        pause = (0, 0.002, 0.004, 0.006, 0.008, 0.012)[k % 6]
        tx, ty = targets[k % len(targets)]
        gx, gy = screens.grip(sid, x, y)
        desk.xdotool("mousemove", gx, gy, "mousedown", 1, "sleep", pause,
                     "mousemove", v.SCENE_X + tx, v.SCENE_Y + ty, "mouseup", 1)
        x, y = screens.placed_at(sid, tx, ty)
        got, shot = screens.wait_sticker(sid, x, y, timeout=5)
        if got < 0.97:
            shot.save(book.path("stroke-%d.png" % k))
        assert got >= 0.97, "stroke %d (pause %.3f s) to (%d, %d): the sticker is not there " \
            "(%.3f)" % (k, pause, tx, ty, got)


def test_right_click_flips_and_flips_back(book, desk, screens):
    slot = screens.most_asymmetric_slot()
    sid = sticker_of(slot)
    assert screens.asymmetry(sid) > 0.15, "no sticker of sheet 1 looks different mirrored"
    x, y = place(screens, slot, 420, 300)
    gx, gy = screens.grip(sid, x, y)
    desk.click(gx, gy, button=3)
    got, shot = screens.wait_sticker(sid, x, y, flipped=True, save_as="flipped.png")
    assert got >= 0.97, "sticker not mirrored (%.3f)" % got
    assert screens.sticker_match(shot, sid, x, y) < 0.9, "sticker still unmirrored"
    desk.click(gx, gy, button=3)
    got, _ = screens.wait_sticker(sid, x, y)
    assert got >= 0.97, "second right click did not flip it back (%.3f)" % got


def test_three_pages_down_return_to_the_first_each_keeping_its_stickers(book, desk, screens):
    on_page = {}
    for index, slot in ((1, 1017), (2, 1018), (0, 1019)):
        got, _ = screens.wait(lambda s: screens.page_label_match(s, index))
        assert got >= 0.99, "page label %d not shown (%.3f)" % (index, got)
        assert screens.wait(lambda s: screens.background_match(s, index, (600, 100, 150, 100)))[0] >= 0.99, \
            "background of scene %d not shown" % index
        on_page[index] = (sticker_of(slot), place(screens, slot, 180 + 240 * index, 260))
        desk.key("Next")
        # The page just left is saved with its one sticker.
        sid, (x, y) = on_page[index]
        assert v.poll(lambda: os.path.exists(book.path("save2", ["buy_me.sav", "page01.sav", "page02.sav"][index])))
        records = book.scene(index)
        assert [(r[0], r[1], r[2], r[4]) for r in records] == [(sid, x, y, 0)]

    got, shot = screens.wait(lambda s: screens.page_label_match(s, 1))
    assert got >= 0.99, "three pages down did not come back to page 1"
    sid, (x, y) = on_page[1]
    assert screens.wait_sticker(sid, x, y)[0] >= 0.97, "page 1 lost its sticker"
    for other in (0, 2):
        osid, (ox, oy) = on_page[other]
        assert screens.sticker_match(screens.d.shot(), osid, ox, oy) < 0.5, \
            "page %d's sticker shows on page 1" % other
    desk.key("Up")
    assert screens.wait(lambda s: screens.page_label_match(s, 0))[0] >= 0.99
    sid, (x, y) = on_page[0]
    assert screens.wait_sticker(sid, x, y)[0] >= 0.97, "page 0 lost its sticker"


def test_quit_and_restart_keeps_the_scene_byte_exact(suite, book, desk, screens):
    flip_slot = screens.most_asymmetric_slot()
    slots = [s for s in (1017, 1018, 1019, 1020) if s != flip_slot][:2] + [flip_slot]
    a, b, c = (sticker_of(s) for s in slots)
    ax, ay = place(screens, slots[0], 300, 250)
    bx, by = place(screens, slots[1], 340, 280)          # overlaps a, nearer
    cx, cy = place(screens, slots[2], 620, 380)
    desk.click(*screens.grip(c, cx, cy), button=3)
    assert screens.wait_sticker(c, cx, cy, flipped=True, save_as="before_quit.png")[0] >= 0.97

    assert screens.quit_by_key(book) == 0
    expected = v.make_scene_file([(a, ax, ay, 13, 0), (b, bx, by, 12, 0), (c, cx, cy, 11, 1)])
    data = book.read("save2", "page01.sav")
    assert data == expected, "page01.sav: %r" % (v.parse_scene_file(data),)

    book.start()
    screens.to_book_by_click()
    got, shot = screens.wait_sticker(b, bx, by, save_as="after_restart.png")
    assert got >= 0.97, "the nearer sticker is not whole after the restart (%.3f)" % got
    assert screens.sticker_match(shot, c, cx, cy, flipped=True) >= 0.97, "flip lost"
    assert screens.sticker_match(shot, a, ax, ay) < screens.sticker_match(shot, b, bx, by), \
        "the stacking order was not kept"
    # The farther sticker still shows where the nearer one leaves it uncovered.
    assert screens.sticker_match(shot, a, ax, ay) > 0.3


def test_quit_button_and_the_ending_dialog_button(book, desk, screens):
    x, y = place(screens, 1017, 400, 300)
    screens.press_command(v.IDM_QUIT)
    got, _ = screens.wait(lambda s: screens.dialog_match(s, "EndingScrnDialogBkg", ending=True),
                          save_as="ending.png")
    assert got >= 0.97, "ending dialog not shown (%.3f)" % got
    qx, qy, qw, qh = v.ENDING_DIALOG_BUTTON
    desk.click(qx + qw // 2, qy + qh // 2)
    assert book.wait_exit(20) == 0
    assert [(r[0], r[1], r[2]) for r in book.scene(1)] == [(0, x, y)]


def test_right_click_discards_a_carried_sticker(book, desk, screens):
    x, y = v.slot_pos(1017)
    desk.click(x + 30, y + 30)
    screens.carry_to(400, 300)
    desk.click(v.SCENE_X + 400, v.SCENE_Y + 300, button=3)
    sx, sy = screens.placed_at(0, 400, 300)
    got, _ = screens.wait(bare(screens, 1, 0, sx, sy))
    assert got >= 0.99, "the carried sticker stayed on the scene (%.3f)" % got
    assert screens.wait(lambda s: screens.slot_match(s, 1017, 1, 0))[0] >= 0.97
    assert screens.quit_by_key(book) == 0
    assert book.scene(1) == []


@pytest.mark.parametrize("name", ["s0418", "s0807"])
def test_right_click_puts_back_a_carried_sticker_hollow_at_the_cursor(suite, book, desk, screens,
                                                                      name):
    """These two are transparent at their centre, where the cursor carries them: the hit test
    there finds the sticker beneath, which must stay."""
    category, cell = int(name[1:3]), int(name[3:5])
    carried, slot = (category - 1) * 28 + cell - 1, 1016 + cell
    pic = suite.data(name)
    assert pic.getpixel((pic.size[0] // 2, pic.size[1] // 2)) == v.MAGENTA
    under = sticker_of(1017)
    ux, uy = place(screens, 1017, 400, 300)

    screens.click_tab(v.IDM_CATEGORY_FIRST + category - 1)
    got, _ = screens.wait(lambda s: screens.slot_match(s, slot, category, 0))
    assert got >= 0.97, "sheet %d not shown (%.3f)" % (category, got)
    x, y = v.slot_pos(slot)
    desk.click(x + 30, y + 30)
    screens.carry_to(400, 300)
    cx, cy = screens.placed_at(carried, 400, 300)
    assert screens.wait_sticker(carried, cx, cy)[0] >= 0.97, "the peeled sticker is not carried"
    desk.click(v.SCENE_X + 400, v.SCENE_Y + 300, button=3)

    assert screens.wait(lambda s: screens.slot_match(s, slot, category, 0))[0] >= 0.97
    got, _ = screens.wait_sticker(under, ux, uy, save_as="put_back_%s.png" % name)
    assert got >= 0.97, "the sticker beneath went instead (%.3f)" % got
    assert screens.quit_by_key(book) == 0
    assert [(r[0], r[1], r[2]) for r in book.scene(1)] == [(under, ux, uy)]


def test_about_box_closes_with_escape_but_the_ending_dialog_does_not(book, desk, screens):
    desk.key("i")
    assert screens.wait(lambda s: screens.dialog_match(s, "AboutDialogBkg"))[0] >= 0.97
    desk.key("Escape", at=(512, 384))
    assert screens.wait(lambda s: 1.0 - screens.dialog_match(s, "AboutDialogBkg"))[0] >= 0.5
    desk.key("q")
    ending = lambda s: screens.dialog_match(s, "EndingScrnDialogBkg", ending=True)
    assert screens.wait(ending)[0] >= 0.97
    desk.key("Escape", at=(200, 400))
    desk.key("Escape", at=(200, 400))
    # Still up: the program has not ended, and the dialog still covers the screen.
    assert book.running()
    assert ending(desk.shot()) >= 0.97
    desk.key("Return", at=(200, 400))
    assert book.wait_exit(20) == 0


def test_the_about_box_saves_the_scene_first(book, desk, screens):
    x, y = place(screens, 1017, 400, 300)
    desk.key("i")
    assert screens.wait(lambda s: screens.dialog_match(s, "AboutDialogBkg"))[0] >= 0.97
    # The dialog is up, so the save has happened.
    assert [(r[0], r[1], r[2]) for r in book.scene(1)] == [(0, x, y)]
    desk.key("Escape", at=(512, 384))
