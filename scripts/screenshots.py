#!/usr/bin/python3
"""Screenshots of the real program for README.md: the title, a page with stickers on it and a
hint over the book, taken with the end-to-end harness (a private Xvfb and Wine prefix, both
ended afterwards) and written as small palette PNGs.
    scripts/python.sh scripts/screenshots.py BUILD_DIR OUT_DIR"""

import os
import shutil
import sys

from PIL import Image

import vellora_e2e as v

WIDTH = 768  # three quarters of the 1024 x 768 screen
MAX_BYTES = 200 * 1024

# A meadow of animal friends: (sticker id, x, y, layer, flipped) as the page's save file holds them.
MEADOW = [(0, 110, 360, 10, 0), (1, 280, 410, 11, 1), (2, 450, 380, 12, 0), (16, 600, 440, 13, 0),
          (25, 230, 170, 14, 0), (24, 520, 200, 15, 1), (26, 720, 470, 16, 0), (27, 40, 470, 17, 0),
          (17, 660, 330, 18, 1)]


def save(shot, path):
    small = shot.resize((WIDTH, WIDTH * shot.size[1] // shot.size[0]), Image.LANCZOS)
    small.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE).save(
        path, optimize=True)
    size = os.path.getsize(path)
    if size > MAX_BYTES:
        raise SystemExit("screenshots: %s is %d bytes, more than %d" % (path, size, MAX_BYTES))
    print("screenshots: %s (%d KB)" % (path, size // 1024))


def main(build, out):
    win = os.path.join(build, "win")
    work = os.path.join(win, "screenshots")
    shutil.rmtree(work, ignore_errors=True)
    suite = v.Suite(os.path.join(win, "Vellora2.exe"), os.path.join(build, "assets"),
                    os.path.join(win, "wine-run.sh"), work, {})
    try:
        desk, screens = suite.desk, v.Screens(suite)
        # Every hint seen but the flip hint, which the third picture shows.
        album = suite.new_home("album", options=v.options_bytes(flip=1, remove=0, new=0, move=0),
                               scenes={1: v.make_scene_file(MEADOW)})
        album.start()
        os.makedirs(out, exist_ok=True)
        got, shot = screens.wait(screens.title_match)
        assert got >= 0.97, "title screen not shown (%.3f)" % got
        save(shot, os.path.join(out, "title.png"))

        screens.to_book_by_click()
        # The pointer on a slot shows its hover picture.
        x, y = v.slot_pos(v.IDM_SLOT_FIRST + 3)
        desk.move(x + 30, y + 30)
        desk.move(x + 31, y + 30)
        got, shot = screens.wait(lambda s: min(
            [screens.slot_match(s, v.IDM_SLOT_FIRST + 3, 1, 1)] +
            [screens.sticker_match(s, sid, sx, sy, bool(flip)) for sid, sx, sy, _, flip in MEADOW]))
        assert got >= 0.97, "the page's stickers are not shown (%.3f)" % got
        save(shot, os.path.join(out, "book.png"))

        desk.key("f")
        got, shot = screens.wait(lambda s: screens.dialog_match(s, "FlipStkrDialogBkg"))
        assert got >= 0.97, "no flip hint (%.3f)" % got
        save(shot, os.path.join(out, "hint.png"))
        desk.key("Return", at=(512, 384))
        assert screens.quit_by_key(album) == 0
    finally:
        suite.close()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
