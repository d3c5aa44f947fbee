"""Printing the scene: P, the print dialog confirmed with the keyboard, one landscape PDF page
with the scene three quarters of the page wide, centred, framed with rounded corners."""

import os
import re
import subprocess
import time

import pytest
from PIL import Image

import vellora_e2e as v

NEEDS_PRINTER = True
PDF_DIR = os.path.expanduser("~/PDF")


@pytest.fixture
def new_pdfs():
    """PDFs that appear while the test runs; deleted afterwards (cups-pdf writes to ~/PDF)."""
    os.makedirs(PDF_DIR, exist_ok=True)
    before = set(os.listdir(PDF_DIR))
    stamp = time.time() - 1
    made = []

    def find():
        found = [os.path.join(PDF_DIR, f) for f in os.listdir(PDF_DIR)
                 if f.endswith(".pdf") and f.startswith("Vellora")
                 and (f not in before or os.path.getmtime(os.path.join(PDF_DIR, f)) >= stamp)]
        made[:] = found
        return found
    yield find
    for f in made:
        try:
            os.unlink(f)
        except OSError:
            pass


def _complete(path):
    """cups-pdf writes the file in steps: wait until it is a whole PDF."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return False
    return data.startswith(b"%PDF") and b"%%EOF" in data[-64:]


def bbox_dark(img, threshold=200):
    """Bounding box of the pixels darker than white paper."""
    gray = img.convert("L").point(lambda p: 255 if p < threshold else 0)
    return gray.getbbox()


def test_print_one_landscape_page_with_the_framed_scene(suite, album, desk, screens, new_pdfs):
    album.start()
    screens.to_book_by_click()
    # A sticker on the scene, so that the scene is not the bare background.
    screens.peel(1017, 400, 300)
    sx, sy = screens.placed_at(0, 400, 300)
    assert screens.wait_sticker(0, sx, sy)[0] >= 0.97
    screen_scene = desk.shot().crop((v.SCENE_X, v.SCENE_Y, v.SCENE_X + v.SCENE_W, v.SCENE_Y + v.SCENE_H))

    desk.key("p")
    assert desk.wait_window("^Print$", timeout=20), "no print dialog"
    desk.key("Return", at=(512, 384))
    assert desk.wait_no_window("^Print$", timeout=20)
    pdfs = v.poll(lambda: [p for p in new_pdfs() if _complete(p)], timeout=60)
    assert len(pdfs) == 1, "PDFs written: %r" % (pdfs,)
    pdf = pdfs[0]

    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    assert re.search(r"^Pages:\s+1$", info, re.M), info
    png_base = os.path.join(suite.work, "printed")
    subprocess.run(["pdftoppm", "-r", "100", "-png", "-singlefile", pdf, png_base], check=True)
    page = Image.open(png_base + ".png").convert("RGB")
    pw, ph = page.size
    assert pw > ph, "page is not landscape: %dx%d" % (pw, ph)

    left, top, right, bottom = bbox_dark(page)
    width, height = right - left, bottom - top
    # Three quarters of the page width, centred both ways, with the scene's proportions
    # (the 844 x 588 scene plus its 2-pixel frame on each side).
    assert abs(width - pw * 3 / 4) <= pw * 0.01, "picture %d wide on a %d page" % (width, pw)
    assert abs((left + right) / 2 - pw / 2) <= 3, "not centred across: %d..%d of %d" % (left, right, pw)
    assert abs((top + bottom) / 2 - ph / 2) <= 3, "not centred down: %d..%d of %d" % (top, bottom, ph)
    assert abs(height / width - 592 / 848) <= 0.01

    px = page.load()
    scale = width / 848.0
    # The frame is black along the middle of each edge ...
    for x, y in ((left + width // 2, top), (left + width // 2, bottom - 1),
                 (left, top + height // 2), (right - 1, top + height // 2)):
        assert sum(px[x, y]) < 3 * 80, "frame not black at (%d, %d): %r" % (x, y, px[x, y])
    # ... and its corners are rounded off: paper at the very corner, frame a little inside.
    for cx, cy, dx, dy in ((left, top, 1, 1), (right - 1, top, -1, 1),
                           (left, bottom - 1, 1, -1), (right - 1, bottom - 1, -1, -1)):
        assert sum(px[cx, cy]) > 3 * 200, "corner (%d, %d) is not rounded: %r" % (cx, cy, px[cx, cy])
        inside = (cx + dx * int(round(3 * scale)), cy + dy * int(round(3 * scale)))
        assert sum(px[inside]) < 3 * 80, "no black frame corner near %r: %r" % (inside, px[inside])

    # Inside the frame: the scene as on the screen.
    border = int(round(4 * scale)) + 2
    printed = page.crop((left + border, top + border, right - border, bottom - border)).resize((211, 147))
    shown = screen_scene.crop((4, 4, v.SCENE_W - 4, v.SCENE_H - 4)).resize((211, 147))
    a, b = printed.load(), shown.load()
    diff = sum(abs(a[x, y][k] - b[x, y][k]) for x in range(211) for y in range(147) for k in range(3))
    mean = diff / (211 * 147 * 3)
    assert mean < 20, "printed scene differs from the screen by %.1f per channel" % mean
    desk.click(*v.FRAME_SPOT)
