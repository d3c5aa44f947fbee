"""The panel's buttons under the mouse: a slot's hover picture, a press dragged off a slot or
a tab that sends nothing, the main window's place on the screen, and the picture dialogs' rounded
cards over it."""

import vellora_e2e as v


def slot_centre(slot):
    x, y = v.slot_pos(slot)
    return x + 30, y + 30


def test_the_main_window_covers_the_screen(suite, book):
    rc, out = suite.probe("find")
    f = v.fields(out.strip().splitlines()[-1])
    assert f["rect"] == "0,0,1024,768" and f["title"] == "Vellora 2", out


def test_a_slot_shows_its_hover_picture_while_the_mouse_is_on_it(book, desk, screens):
    desk.move(*slot_centre(1030))
    desk.move(slot_centre(1030)[0] + 1, slot_centre(1030)[1])
    got, _ = screens.wait(lambda s: screens.slot_match(s, 1030, 1, 1))
    assert got >= 0.97, "no hover picture (%.3f)" % got
    desk.move(*v.FRAME_SPOT)
    got, _ = screens.wait(lambda s: screens.slot_match(s, 1030, 1, 0))
    assert got >= 0.97, "hover picture stays after the mouse left (%.3f)" % got


def test_a_press_dragged_off_a_slot_peels_nothing(suite, book, desk, screens):
    x, y = slot_centre(1030)
    desk.down(x, y)
    desk.move(x + 20, y - 90)
    desk.move(x + 40, y - 200)
    desk.up()
    desk.move(v.SCENE_X + 400, v.SCENE_Y + 300)
    # No sticker is carried: the cursor is shown over the scene and the slot is normal.
    rc, out = suite.probe("cursor")
    assert "showing=1" in out, out
    assert screens.wait(lambda s: screens.slot_match(s, 1030, 1, 0))[0] >= 0.97
    assert screens.quit_by_key(book) == 0
    assert book.scene(1) == []


def test_a_press_dragged_off_a_tab_changes_no_sheet(book, desk, screens):
    tx, ty = v.tab_pos(1012)
    desk.down(tx + 30, ty + 30)
    desk.move(tx + 30, ty + 120)
    desk.move(tx + 30, ty + 200)
    desk.up()
    desk.key("Next")                       # runs after anything the release might have sent
    got, shot = screens.wait(lambda s: screens.page_label_match(s, 2))
    assert got >= 0.99
    assert screens.tab_state_match(shot, 1012, down=False) >= 0.97, "the dragged-off tab shows down"
    assert screens.tab_state_match(shot, 1009, down=True) >= 0.97, "the current tab is not down"
    assert min(screens.slot_match(shot, s, 1, 0) for s in (1017, 1030, 1044)) >= 0.97, \
        "the slots changed sheet"


def test_a_pressed_flip_button_follows_the_mouse_and_arms_nothing_when_left(suite, book, desk, screens):
    x, y, w, h, _ = v.COMMANDS[v.IDM_FLIP]
    desk.down(x + 32, y + 30)
    assert screens.wait(lambda s: screens.command_state_match(s, v.IDM_FLIP, down=True))[0] >= 0.97
    desk.move(x + 32, y + 120)
    desk.move(x + 32, y + 130)
    assert screens.wait(lambda s: screens.command_state_match(s, v.IDM_FLIP, down=False))[0] >= 0.97, \
        "still down with the mouse off it"
    desk.move(x + 30, y + 30)
    desk.move(x + 32, y + 30)
    assert screens.wait(lambda s: screens.command_state_match(s, v.IDM_FLIP, down=True))[0] >= 0.97, \
        "not down again with the mouse back on it"
    desk.move(x + 32, y + 130)
    desk.move(x + 32, y + 140)
    desk.up()
    desk.key("Next")
    got, shot = screens.wait(lambda s: screens.page_label_match(s, 2))
    assert got >= 0.99
    assert screens.command_state_match(shot, v.IDM_FLIP, down=False) >= 0.97, "flip mode armed"


def corner_points(card):
    """Points of a card's picture just outside its rounded corners, on the plate around it."""
    x, y, w, h, r = card
    return [(x + 2, y + 2), (x + w - 3, y + 2), (x + 2, y + h - 3), (x + w - 3, y + h - 3), (x - 3, y + h // 2)]


def edge_pixels(pic, card):
    """The corners' edge pixels the card covers a quarter to three quarters: (x, y, share
    covered, the card's colour there as the lowest and highest channels of the picture's wholly
    covered pixels within three of it)."""
    cover = {}
    for _, cx, cy in v.corner_pixels(card):
        for y in range(cy - 3, cy + 4):
            for x in range(cx - 3, cx + 4):
                if (x, y) not in cover:
                    cover[x, y] = v.card_coverage(card, x, y)
    edges = []
    for _, x, y in v.corner_pixels(card):
        if not v.FULL_COVER // 4 <= cover[x, y] <= v.FULL_COVER * 3 // 4:
            continue
        near = [pic.getpixel((x + dx, y + dy)) for dy in range(-3, 4) for dx in range(-3, 4)
                if cover.get((x + dx, y + dy), v.FULL_COVER) == v.FULL_COVER]
        edges.append((x, y, cover[x, y] / v.FULL_COVER,
                      [min(c[i] for c in near) for i in range(3)], [max(c[i] for c in near) for i in range(3)]))
    return edges


def edge_blends(shot, before, edges, ox, oy):
    """(edge pixels that mix the card and the book beneath as their coverage says, of those the
    ones where card and book differ plainly)."""
    good = plain = 0
    for x, y, a, lows, highs in edges:
        under = before.getpixel((ox + x, oy + y))
        got = shot.getpixel((ox + x, oy + y))
        if all(a * lows[i] + (1 - a) * under[i] - 2 <= got[i] <= a * highs[i] + (1 - a) * under[i] + 2
               for i in range(3)):
            good += 1
            plain += max(abs(lows[i] - under[i]) for i in range(3)) >= 60
    return good, plain


def test_the_dialogs_corners_are_smooth_over_the_book_and_their_buttons_answer_a_click(
        suite, book, desk, screens):
    desk.move(*v.FRAME_SPOT)
    # The slots paint after the scene: the book is compared only once all of it is there.
    got, before = screens.wait(lambda s: min(screens.slot_match(s, slot, 1, 0)
                                             for slot in range(v.IDM_SLOT_FIRST, v.IDM_SLOT_LAST + 1)),
                               timeout=30)
    assert got >= 0.97, "the book's slots not painted (%.3f)" % got
    cases = [("i", "AboutDialogBkg", False, v.SMALL_DIALOG_AT, v.SMALL_DIALOG_CARD, v.SMALL_DIALOG_BUTTON),
             ("q", "EndingScrnDialogBkg", True, (0, 0), v.ENDING_DIALOG_CARD, v.ENDING_DIALOG_BUTTON)]
    for key, name, ending, (ox, oy), card, button in cases:
        desk.key(key)
        got, shot = screens.wait(lambda s: screens.dialog_match(s, name, ending=ending),
                                 save_as=name + "-over-book.png")
        assert got >= 0.97, "%s not shown (%.3f)" % (name, got)
        pic = suite.resource(name)
        for px, py in corner_points(card):
            assert not v.in_card(card, px, py)
            at = (ox + px, oy + py)
            assert shot.getpixel(at) == before.getpixel(at), "%s covers the book at %r" % (name, at)
            assert shot.getpixel(at) != pic.getpixel((px, py)), "%s: the plate shows at %r" % (name, at)
        # Each edge pixel is the card and the book beneath mixed, neither the one nor the other.
        edges = edge_pixels(pic, card)
        result = [(0, 0)]

        def blended(s):
            result[0] = edge_blends(s, before, edges, ox, oy)
            return result[0][0] / len(edges)
        got, _ = screens.wait(blended, threshold=1.0, save_as=name + "-corners.png")
        good, plain = result[0]
        assert got == 1.0, "%s: %d of %d edge pixels are not the card and the book mixed" % (
            name, len(edges) - good, len(edges))
        assert plain >= 8, "%s: only %d edge pixels over book that differs from the card" % (name, plain)

        bx, by, bw, bh = button
        desk.click(ox + bx + bw // 2, oy + by + bh // 2)
        if not ending:
            assert screens.wait(lambda s: s.getpixel((512, 384)) == before.getpixel((512, 384)))[0] >= 0.97, \
                "the about box stayed after a click on OK"
    assert book.wait_exit(20) == 0, "the goodbye picture's Quit did not end the album"
