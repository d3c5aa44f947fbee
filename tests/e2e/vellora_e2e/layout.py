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
SMALL_DIALOG_AT = ((SCREEN_W - 360) // 2, (SCREEN_H - 360) // 2)


def in_card(card, x, y):
    """Whether picture point (x, y) lies on the rounded card."""
    cx, cy, w, h, r = card
    if not (cx <= x < cx + w and cy <= y < cy + h):
        return False
    nx = min(max(x, cx + r), cx + w - 1 - r)
    ny = min(max(y, cy + r), cy + h - 1 - r)
    return (x - nx) ** 2 + (y - ny) ** 2 <= r * r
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
