"""Where things are on the program's 1024 x 768 screen, and the command IDs of its buttons, as
the program's own header gives them (vellora_formats.geometry)."""

from vellora_formats import geometry as _g
from vellora_formats.geometry import (  # noqa: F401 (the suite's names)
    IDM_CATEGORY_FIRST, IDM_CATEGORY_LAST, IDM_CLEAR, IDM_FLIP, IDM_INFO, IDM_NEXTPAGE,
    IDM_PREVPAGE, IDM_PRINT, IDM_QUIT, IDM_REMOVE, IDM_SLOT_FIRST, IDM_SLOT_LAST, IDM_START,
    SCREEN_H, SCREEN_W)

SCENE_X, SCENE_Y = _g.SCENE_WINDOW_X, _g.SCENE_WINDOW_Y
SCENE_W, SCENE_H = _g.SCENE_WIDTH, _g.SCENE_HEIGHT
MAIN_TITLE = "^Vellora 2$"
# The box that tells a parent where the pages are kept, or that they could not be saved.
PAGES_NOTICE = "^Vellora 2 pages$"

# Panel geometry: position, size and picture of each button, by command ID.
COMMANDS = {IDM_QUIT + i: place + (_g.COMMAND_BUTTON_FILES[i],)
            for i, place in enumerate(_g.COMMAND_BUTTON_PLACES)}
TAB_X = [x for x, _, _, _ in _g.CATEGORY_TAB_PLACES]
START_BUTTON = _g.START_BUTTON_PLACE
# The picture dialogs' rounded cards (x, y, w, h, radius) in their pictures' pixels, and the
# ending screen's Quit button; the dialog windows are cut to the cards.
SMALL_DIALOG_CARD = (8, 8, 344, 344, 24)
ENDING_DIALOG_CARD = (60, 22, 904, 724, 36)
ENDING_DIALOG_BUTTON = (450, 664, 124, 52)
SMALL_DIALOG_BUTTON = (114, 296, 128, 50)
SMALL_DIALOG_AT = ((SCREEN_W - 360) // 2, (SCREEN_H - 360) // 2)


def in_card(card, x, y):
    """Whether picture point (x, y) lies on the rounded card."""
    cx, cy, w, h, r = card
    if not (cx <= x < cx + w and cy <= y < cy + h):
        return False
    nx = min(max(x, cx + r), cx + w - 1 - r)
    ny = min(max(y, cy + r), cy + h - 1 - r)
    return (x - nx) ** 2 + (y - ny) ** 2 <= r * r


FULL_COVER = 256


def card_coverage(card, x, y):
    """How much of picture pixel (x, y) the card covers, in samples of a 16 x 16 grid (0 ...
    256): the card is the rectangle of whole pixels with quarter circles of the radius at its
    corners, as the pictures are drawn."""
    cx, cy, w, h, r = card
    if not (cx <= x < cx + w and cy <= y < cy + h):
        return 0
    left, right = x < cx + r, x >= cx + w - r
    top, bottom = y < cy + r, y >= cy + h - r
    if not (left or right) or not (top or bottom):
        return FULL_COVER
    ox = cx + r if left else cx + w - r
    oy = cy + r if top else cy + h - r
    # The pixel's farthest and nearest points from the circle's centre settle most pixels.
    fx, fy = max(abs(x - ox), abs(x + 1 - ox)), max(abs(y - oy), abs(y + 1 - oy))
    if fx * fx + fy * fy <= r * r:
        return FULL_COVER
    nx, ny = min(abs(x - ox), abs(x + 1 - ox)), min(abs(y - oy), abs(y + 1 - oy))
    if nx * nx + ny * ny > r * r:
        return 0
    return sum((x + (i + 0.5) / 16 - ox) ** 2 + (y + (j + 0.5) / 16 - oy) ** 2 <= r * r
               for j in range(16) for i in range(16))


def corner_pixels(card):
    """Every pixel of the card's four corner squares: (corner, x, y), corners 0 ... 3 top left,
    top right, bottom left, bottom right."""
    cx, cy, w, h, r = card
    for corner in range(4):
        x0 = cx + (w - r if corner & 1 else 0)
        y0 = cy + (h - r if corner & 2 else 0)
        for y in range(y0, y0 + r):
            for x in range(x0, x0 + r):
                yield corner, x, y


PAGE_LABEL = _g.PAGE_LABEL_PLACE
# A place on the top band that no button covers: keys are sent with the pointer here.
FRAME_SPOT = (300, 84)


def slot_pos(slot_id):
    """Top-left corner of sticker slot 1017..1044."""
    return _g.STICKER_SLOT_PLACES[slot_id - IDM_SLOT_FIRST][:2]


def tab_pos(tab_id):
    return _g.CATEGORY_TAB_PLACES[tab_id - IDM_CATEGORY_FIRST][:2]


def sticker_of(slot, category=1):
    """The sticker a slot holds on a category's sheet."""
    return (category - 1) * 28 + slot - IDM_SLOT_FIRST
