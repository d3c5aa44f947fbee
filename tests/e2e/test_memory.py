"""The program's private memory after a child's tour of the book (every sheet, every page, a
page of 104 stickers) stays near what its data needs: no more than a bare Win32 window in the
same Wine session, plus every data file's bytes, plus 6 MB."""

import os
import subprocess
import time

import vellora_e2e as v

MARGIN = 6 << 20
BARE_TITLE = "^Bare window$"


def private_bytes(pid):
    """Anonymous resident memory as Linux counts it (Wine has no private bytes of its own to
    report for another process)."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("RssAnon:"):
                return int(line.split()[1]) * 1024
    raise AssertionError("no RssAnon for process %d" % pid)


def settled_bytes(pid):
    """The least of a few readings: a sound's short-lived thread may hold a stack for a moment."""
    readings = []
    for _ in range(8):
        readings.append(private_bytes(pid))
        time.sleep(0.25)
    return min(readings)


def data_bytes(suite):
    folder = os.path.join(suite.assets, "data2")
    return sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder))


def full_scene(count):
    """count stickers spread over the scene, farthest first."""
    return v.make_scene_file([(k % 224, 20 + (k % 10) * 78, 20 + (k // 10) * 50, 11 + count - 1 - k, 0)
                              for k in range(count)])


def bare_window_bytes(suite):
    exe = suite.helpers.get("BareWindow")
    assert exe, "the bare window was not built"
    proc = subprocess.Popen([suite.wine_run, exe], env=suite.env, cwd=suite.work,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        assert suite.desk.wait_window(BARE_TITLE, timeout=30), "the bare window did not show"
        return settled_bytes(proc.pid)
    finally:
        v.end_process(proc)


def test_a_tour_of_the_book_keeps_private_memory_near_the_data(suite, desk, screens):
    # 100 stickers and the four corner decorations on the second page, where the tour ends.
    album = suite.new_home("tour", options=v.options_bytes(0, 0, 0, 0), scenes={1: full_scene(100)})
    album.start()
    screens.to_book_by_click()
    # Each sheet's slots show its pictures, also the first one's when it is chosen again.
    for tab in list(range(v.IDM_CATEGORY_FIRST, v.IDM_CATEGORY_LAST + 1)) + [v.IDM_CATEGORY_FIRST]:
        screens.click_tab(tab)
        category = tab - v.IDM_CATEGORY_FIRST + 1
        got, _ = screens.wait(lambda s: min([screens.tab_state_match(s, tab, True)] +
                                            [screens.slot_match(s, slot, category, 0)
                                             for slot in (1017, 1030, 1044)]))
        assert got >= 0.97, "sheet %d not shown (%.3f)" % (category, got)
    for page in (2, 0, 1):
        desk.key("Next")
        got, _ = screens.wait(lambda s: screens.page_label_match(s, page))
        assert got >= 0.99, "page %d not reached (%.3f)" % (page, got)
    program = settled_bytes(album.proc.pid)
    album.kill()
    bare = bare_window_bytes(suite)
    data = data_bytes(suite)
    print("private memory: program %.1f MB, bare window %.1f MB, data %.1f MB"
          % (program / 1e6, bare / 1e6, data / 1e6))
    assert program <= bare + data + MARGIN, \
        "program %d bytes > bare window %d + data %d + %d" % (program, bare, data, MARGIN)
