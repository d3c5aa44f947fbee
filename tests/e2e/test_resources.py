"""GDI objects stay flat over a long run of everything a child does."""

import vellora_e2e as v


def gdi_count(suite):
    rc, out = suite.probe("gdi")
    assert rc == 0, out
    return int(v.fields(out.strip().splitlines()[-1])["gdi"])


def test_the_gdi_count_sees_objects_come_and_go(suite):
    # The counting method itself, on the helper's own process: 64 brushes made and deleted.
    rc, out = suite.probe("gdi-selftest")
    f = v.fields(out.strip().splitlines()[-1])
    before, during, after = int(f["before"]), int(f["during"]), int(f["after"])
    assert before >= 0 and during == before + 64 and after == before, out


def one_round(screens, desk, page):
    """Peel, drop, drag, flip, both modes, categories, pages, the about box and clear."""
    for slot, sx, sy in ((1017, 200, 180), (1022, 420, 300), (1040, 640, 420)):
        screens.peel(slot, sx, sy)
    x, y = screens.placed_at(5, 420, 300)
    gx, gy = screens.grip(5, x, y)
    desk.drag(gx, gy, v.SCENE_X + 500, v.SCENE_Y + 260)
    desk.click(v.SCENE_X + 500, v.SCENE_Y + 260, button=3)
    desk.key("f")
    desk.click(v.SCENE_X + 500, v.SCENE_Y + 260)
    desk.key("r")
    desk.click(v.SCENE_X + 200, v.SCENE_Y + 180)
    for tab in (1012, 1016, 1009):
        screens.click_tab(tab)
    desk.key("i")
    got, _ = screens.wait(lambda s: screens.dialog_match(s, "AboutDialogBkg"))
    assert got >= 0.97, "about box not shown (%.3f)" % got
    desk.key("Escape", at=(512, 384))
    for _ in range(3):
        desk.key("Next")
    desk.key("c")
    desk.key("Next")
    got, _ = screens.wait(lambda s: screens.page_label_match(s, page))
    assert got >= 0.99, "round did not end on page %d (%.3f)" % (page, got)


def test_gdi_objects_do_not_leak(suite, album, desk, screens):
    album.start()
    screens.to_book_by_click()
    one_round(screens, desk, 2)                  # everything loaded once
    base = gdi_count(suite)
    pages = [0, 1, 2, 0]
    for page in pages:
        one_round(screens, desk, page)
    after = gdi_count(suite)
    assert base > 0
    assert after - base <= 2, "GDI objects grew from %d to %d over %d rounds" % (base, after, len(pages))
