"""Every generated asset against the tables the program reads it by."""
import os
import pytest

from vellora_formats import geometry
from vellora_formats.fonts import font_names
from vellora_formats.icons import read_icon_dir
from vellora_formats.pictures import read_bitmap
from vellora_formats.sounds import Midi, Wave

ASSETS = os.environ.get("VELLORA_ASSET_DIR", "")
pytestmark = pytest.mark.skipif(not ASSETS or not os.path.isdir(os.path.join(ASSETS, "data2")),
                                reason="no generated assets (VELLORA_ASSET_DIR)")
KEY = 0xFF00FF


def data(name):
    return os.path.join(ASSETS, "data2", name + ".dat")


def resource(name):
    return os.path.join(ASSETS, "resources", name)


# name -> (width, height); cells are checked separately where the tables give them.
COMMANDS = {"b0015": (128, 100), "b0014": (64, 120), "b0001": (64, 120), "b0003": (64, 120),
            "b0016": (64, 120), "b0012": (64, 120), "b0018": (64, 120), "b0002": (64, 120)}
TABS = {"b%04d" % k: (60, 130) for k in range(4, 12)}
SINGLES = {"b0013": (124, 100), "b0017": (196, 26 * 40), "m0005": (460, 468), "m0001": (460, 468),
           "m0006": (1024, 180), "m0003": (180, 588), "m0002": (32, 8)}
BACKGROUNDS = {"p%04d" % i: (844, 588) for i in range(3)}
STICKERS = ["s%02d%02d" % (c, s) for c in range(1, 9) for s in range(1, 29)]
SLOTS = ["b%02d%02d" % (c, s) for c in range(1, 9) for s in range(1, 29)]
GEOMETRY = {**COMMANDS, **TABS, **SINGLES, **BACKGROUNDS, **{n: (240, 60) for n in SLOTS}}

# Screen places of the buttons, for the seam checks: the program's own (name -> (x, y, w, h)).
COMMAND_PLACES = dict(zip(geometry.COMMAND_BUTTON_FILES, geometry.COMMAND_BUTTON_PLACES))
TAB_PLACES = dict(zip(geometry.CATEGORY_TAB_FILES, geometry.CATEGORY_TAB_PLACES))


def is_near_magenta(p):
    r, g, b = p >> 16, (p >> 8) & 255, p & 255
    return r - g > 60 and b - g > 60 and abs(r - b) < 90


def test_data_folder_holds_exactly_the_catalogue():
    expected = set(STICKERS) | set(GEOMETRY)
    assert len(expected) == 474
    found = {f[:-4] for f in os.listdir(os.path.join(ASSETS, "data2"))}
    assert found == expected
    # The names the scripts count the data files by, read from the program's header.
    assert sorted(geometry.data_file_names()) == sorted(expected)


@pytest.mark.parametrize("name", sorted(set(STICKERS) | set(GEOMETRY)))
def test_data_file_header(name):
    bm = read_bitmap(data(name))
    assert bm.signature == b"V2"
    assert (bm.offset, bm.header_size, bm.planes, bm.bits, bm.compression) == (54, 40, 1, 24, 0)
    assert bm.height > 0 and bm.width > 0
    assert bm.length == 54 + bm.stride * bm.height == bm.file_size
    if name in GEOMETRY:
        assert (bm.width, bm.height) == GEOMETRY[name]
    else:
        assert bm.width <= 844 and bm.height <= 588


def opaque_neighbours_of_key(bm):
    w, h = bm.width, bm.height
    px = bm.rows()
    edge = []
    for y in range(h):
        for x in range(w):
            if px[y][x] == KEY:
                continue
            if any(0 <= x + dx < w and 0 <= y + dy < h and px[y + dy][x + dx] == KEY
                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                edge.append(px[y][x])
    return px, edge


@pytest.mark.parametrize("name", STICKERS)
def test_sticker_is_one_die_cut_piece_on_the_exact_key(name):
    bm = read_bitmap(data(name))
    px, edge = opaque_neighbours_of_key(bm)
    w, h = bm.width, bm.height
    # Clear of the canvas edge, so it never looks cut off.
    border = px[0] + px[-1] + [r[0] for r in px] + [r[-1] for r in px]
    assert all(p == KEY for p in border)
    # No pink halo: what meets the key is the grey rim, never a blend with the key.
    assert edge and not any(is_near_magenta(p) for p in edge)
    assert all(max(p >> 16, p >> 8 & 255, p & 255) - min(p >> 16, p >> 8 & 255, p & 255) <= 40 for p in edge)
    assert not any(is_near_magenta(p) and abs((p >> 16) - 255) <= 8 and abs((p & 255) - 255) <= 8
                   for row in px for p in row if p != KEY)
    # One piece: every opaque pixel is reached from the first one.
    opaque = {(x, y) for y in range(h) for x in range(w) if px[y][x] != KEY}
    assert len(opaque) > w * h // 4
    start = next(iter(sorted(opaque)))
    seen, todo = {start}, [start]
    while todo:
        x, y = todo.pop()
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if n in opaque and n not in seen:
                seen.add(n)
                todo.append(n)
    assert seen == opaque


def test_corner_pieces_round_the_scene():
    bm = read_bitmap(data("m0002"))
    px, edge = opaque_neighbours_of_key(bm)
    assert not any(is_near_magenta(p) for p in edge)
    # frame k: (outer corner pixel, pixel towards the scene's middle)
    corners = [((0, 0), (7, 7)), ((7, 0), (0, 7)), ((0, 7), (7, 0)), ((7, 7), (0, 0))]
    for k, (outer, inner) in enumerate(corners):
        assert px[outer[1]][8 * k + outer[0]] != KEY
        assert px[inner[1]][8 * k + inner[0]] == KEY


class Screen:
    """The book screen's frame as the program paints it from the band pictures."""

    def __init__(self):
        self.bands = read_bitmap(data("m0006"))
        self.sides = read_bitmap(data("m0003"))

    def pixel(self, x, y):
        if y < 90:
            return self.bands.pixel(x, y)
        if y >= 678:
            return self.bands.pixel(x, y - 678 + 90)
        if x < 90:
            return self.sides.pixel(x, y - 90)
        if x >= 934:
            return self.sides.pixel(x - 934 + 90, y - 90)
        raise AssertionError("(%d, %d) lies in the scene" % (x, y))


def button_cases():
    for name, place in COMMAND_PLACES.items():
        yield name, place, 2, "vertical"
    for name, place in TAB_PLACES.items():
        yield name, place, 2, "vertical"
    for c in range(1, 9):
        for s in range(1, 29):
            yield "b%02d%02d" % (c, s), geometry.STICKER_SLOT_PLACES[s - 1], 4, "horizontal"


@pytest.fixture(scope="module")
def screen():
    return Screen()


@pytest.mark.parametrize("name,place,cells,layout", list(button_cases()))
def test_buttons_meet_the_frame_without_a_seam(screen, name, place, cells, layout):
    bm = read_bitmap(data(name))
    x, y, w, h = place
    for cell in range(cells):
        ox, oy = (cell * w, 0) if layout == "horizontal" else (0, cell * h)
        for cx, cy in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
            assert bm.pixel(ox + cx, oy + cy) == screen.pixel(x + cx, y + cy), (cell, cx, cy)
    # Up and down (or the four slot states) are visibly different pictures.
    faces = [tuple(map(tuple, bm.rows(*((c * w, 0) if layout == "horizontal" else (0, c * h)), w, h)))
             for c in range(cells)]
    assert len(set(faces)) == cells


def test_page_label_cells_are_all_different(screen):
    bm = read_bitmap(data("b0017"))
    cells = {tuple(map(tuple, bm.rows(0, 40 * i, 196, 40))) for i in range(26)}
    assert len(cells) == 26
    for i in range(26):
        assert bm.pixel(0, 40 * i) == screen.pixel(414, 705)


def test_start_button_sits_on_the_title_picture():
    title = read_bitmap(data("m0005"))
    start = read_bitmap(data("b0013"))
    # On the screen the title is at (282, 150) and the button at (450, 538).
    for cell in range(2):
        for cx, cy in ((0, 0), (123, 0), (0, 49), (123, 49)):
            assert start.pixel(cx, 50 * cell + cy) == title.pixel(168 + cx, 388 + cy)


def test_title_tile_block_repeats_without_a_seam():
    block = read_bitmap(data("m0001")).rows(0, 0, 8, 8)

    def diff(a, b):
        return sum(abs((a >> s & 255) - (b >> s & 255)) for s in (0, 8, 16))

    inner_cols = max(sum(diff(block[y][x], block[y][x + 1]) for y in range(8)) for x in range(7))
    seam_cols = sum(diff(block[y][7], block[y][0]) for y in range(8))
    inner_rows = max(sum(diff(block[y][x], block[y + 1][x]) for x in range(8)) for y in range(7))
    seam_rows = sum(diff(block[7][x], block[0][x]) for x in range(8))
    assert seam_cols <= inner_cols and seam_rows <= inner_rows


RESOURCE_BITMAPS = {"AboutDialogBkg": (360, 360), "FlipStkrDialogBkg": (360, 360),
                    "MoveStkrDialogBkg": (360, 360), "NewStkrDialogBkg": (360, 360),
                    "NoMoreDialogBkg": (360, 360), "RemoveStkrDialogBkg": (360, 360),
                    "EndingScrnDialogBkg": (1024, 768), "OKButtonUp": (128, 50), "OKButtonDown": (128, 50),
                    "QuitButtonUp": (124, 52), "QuitButtonDown": (124, 52)}


@pytest.mark.parametrize("name,size", sorted(RESOURCE_BITMAPS.items()))
def test_resource_bitmap_is_a_plain_24_bit_bmp(name, size):
    bm = read_bitmap(resource(name + ".bmp"))
    assert bm.signature == b"BM"
    assert (bm.offset, bm.header_size, bm.planes, bm.bits, bm.compression) == (54, 40, 1, 24, 0)
    assert (bm.width, bm.height) == size
    assert bm.length == bm.file_size == 54 + bm.stride * bm.height


@pytest.mark.parametrize("button,dialogs,place", [
    ("OKButton", ["AboutDialogBkg", "FlipStkrDialogBkg", "MoveStkrDialogBkg", "NewStkrDialogBkg",
                  "NoMoreDialogBkg", "RemoveStkrDialogBkg"], (114, 296, 128, 50)),
    ("QuitButton", ["EndingScrnDialogBkg"], (450, 664, 124, 52)),
])
def test_dialog_buttons_carry_the_card_behind_them(button, dialogs, place):
    x, y, w, h = place
    for face in ("Up", "Down"):
        b = read_bitmap(resource(button + face + ".bmp"))
        for d in dialogs:
            bg = read_bitmap(resource(d + ".bmp"))
            for cx, cy in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
                assert b.pixel(cx, cy) == bg.pixel(x + cx, y + cy), (face, d)
    # The button's place is the same in every small dialog: nothing else is drawn there.
    if len(dialogs) > 1:
        places = {tuple(map(tuple, read_bitmap(resource(d + ".bmp")).rows(x, y, w, h))) for d in dialogs}
        assert len(places) == 1


CURSORS = ["ArrowCursor", "HandCursor", "HandCursor2", "HourCursor", "RemoveCursor", "FlipCursor"]


@pytest.mark.parametrize("name", CURSORS)
def test_cursor_structure_and_hot_spot(name):
    kind, images = read_icon_dir(resource(name + ".cur"))
    assert kind == 2 and len(images) == 1
    img = images[0]
    assert (img.width, img.height) == (32, 32)
    assert 0 <= img.hot_x < 32 and 0 <= img.hot_y < 32
    # The hot spot lies on (or right beside) what the cursor draws.
    near = [img.argb[y][x][0] for y in range(max(0, img.hot_y - 2), min(32, img.hot_y + 3))
            for x in range(max(0, img.hot_x - 2), min(32, img.hot_x + 3))]
    assert max(near) >= 128
    assert any(a == 0 for row in img.argb for a, *_ in row)


def test_cursors_are_six_different_pictures():
    pictures = {tuple(tuple(r) for r in read_icon_dir(resource(n + ".cur"))[1][0].argb) for n in CURSORS}
    assert len(pictures) == 6


def test_icon_has_16_32_48_and_256_pixel_images():
    kind, images = read_icon_dir(resource("Vellora2.ico"))
    assert kind == 1
    assert sorted(i.width for i in images) == [16, 32, 48, 256]
    for i in images:
        assert i.width == i.height
        # 256 is stored as PNG; the small ones as bitmaps, which every system reads.
        assert (i.header is None) == (i.width == 256)
        if i.header:
            assert i.header[3] == 1 and i.header[4] == 32


SOUNDS = {"ClearWAVE": 9279, "FlipWAVE": 3410, "PeelWAVE": 2891, "RemoveWAVE": 2810, "StickWAVE": 935,
          "SelectWAVE": 980}


@pytest.mark.parametrize("name,nominal", sorted(SOUNDS.items()))
def test_sound_is_8_bit_mono_pcm(name, nominal):
    w = Wave(resource(name + ".wav"))
    assert (w.riff, w.wave) == (b"RIFF", b"WAVE")
    assert w.riff_size == w.length - 8 and w.end == w.length
    assert (w.format, w.channels, w.rate, w.byte_rate, w.block_align, w.bits) == (1, 1, 22050, 22050, 1, 8)
    assert abs(len(w.samples) - nominal) <= nominal // 10
    # Unsigned samples: 128 is silence, so the clip starts and ends without a click.
    assert w.samples[0] == 128 and w.samples[-1] == 128
    assert max(w.samples) - min(w.samples) > 100


def test_music_is_a_format_1_loop_of_about_a_minute():
    m = Midi(os.path.join(ASSETS, "Vellora2.mid"))
    assert m.format == 1 and m.ntracks >= 2 and m.division > 0
    ends = {t.end_tick for t in m.tracks}
    assert len(ends) == 1, "every track ends on the same tick, so the loop restarts cleanly"
    tempo = [e for e in m.tracks[0].events if e[1] == 0xFF and e[2][0] == 0x51]
    assert tempo and tempo[0][0] == 0 and len(tempo) == 1
    micros = int.from_bytes(tempo[0][2][1:4], "big")
    seconds = ends.pop() / m.division * micros / 1e6
    assert 45 <= seconds <= 90
    for t in m.tracks[1:]:
        channels = {e[1] & 15 for e in t.events if e[1] < 0xF0}
        set_up = {e[1] & 15 for e in t.events if e[0] == 0 and 0xC0 <= e[1] <= 0xCF}
        assert channels and channels <= set_up, "instrument chosen at tick 0 on every channel used"
        notes = [e for e in t.events if 0x90 <= e[1] <= 0x9F and e[2][1] > 0]
        assert notes


def test_credits_name_every_input_and_its_licence():
    text = open(os.path.join(ASSETS, "CREDITS.txt"), encoding="utf-8").read()
    for needle in ("Noto Color Emoji", "Google", "Comic Neue", "Open Font License", "Twinkle"):
        assert needle in text


EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
TEXT_FONT = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"


def credits_sections():
    """{heading: the section's text joined into one line} of CREDITS.txt (CRLF lines)."""
    text = open(os.path.join(ASSETS, "CREDITS.txt"), encoding="utf-8", newline="").read()
    sections, heading = {}, None
    for line in text.split("\r\n"):
        if line.startswith("  ") and heading:
            sections[heading] += " " + line.strip()
        elif line:
            heading = line
            sections[heading] = ""
    return sections


@pytest.mark.parametrize("heading,font,used_for", [
    ("Noto Color Emoji", EMOJI_FONT,
     ["stickers", "command buttons", "sheet tabs", "Start button", "OK button", "Quit button", "cursors", "icon"]),
    ("Comic Neue Bold", TEXT_FONT, ["page label", "command buttons", "Start button", "About pictures"]),
])
def test_credits_give_each_font_as_its_file_names_itself(heading, font, used_for):
    section = credits_sections()[heading]
    names = font_names(font)
    version = names[5].split(";")[0].replace("Version ", "version ")
    assert version in section
    assert names[0].rstrip(".") in section     # its copyright notice
    assert names[14] in section                # its licence's address
    assert "Open Font License, Version 1.1" in section
    used = section[section.index("Used for"):]
    for part in used_for:
        assert part in used, part


def test_credits_claim_no_outside_material_only_for_what_is_made_from_code():
    made_from_code = credits_sections()["Made from code alone, with no outside material"]
    assert "scene backgrounds" in made_from_code and "sounds" in made_from_code
    for part in ("button", "cursor", "icon", "sticker", "tab"):
        assert part not in made_from_code, part


def is_card(p):
    r, g, b = p >> 16, (p >> 8) & 255, p & 255
    return r > 230 and g > 215 and b > 180


@pytest.mark.parametrize("name,size,card", [
    ("AboutDialogBkg", 360, (8, 8, 344, 344)),
    ("EndingScrnDialogBkg", 1024, (60, 22, 904, 724)),
])
def test_dialog_card_is_centred_in_its_picture(name, size, card):
    bm = read_bitmap(resource(name + ".bmp"))
    x, y, w, h = card
    assert (bm.width - w) // 2 == x and (bm.height - h) // 2 == y
    # The card's straight edges lie where the program cuts the window to.
    mid_x, mid_y = x + w // 2, y + h // 2
    column = [is_card(bm.pixel(mid_x, j)) for j in range(bm.height)]
    row = [is_card(bm.pixel(i, mid_y)) for i in range(bm.width)]
    assert column.index(True) == y and len(column) - 1 - column[::-1].index(True) == y + h - 1
    assert row.index(True) == x and len(row) - 1 - row[::-1].index(True) == x + w - 1
