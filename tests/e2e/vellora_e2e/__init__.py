"""Driving the real Vellora2.exe under Wine on a private X server, as a person would.

The harness owns everything it starts and ends each of them by its own handle: its Xvfb (by
PID), its Wine prefix's processes (wineserver -k with that prefix only), its cupsd (by PID)
and the programs it launched (by PID). Expected pictures come from the very data files and
resource bitmaps the program draws, so the checks hold whatever the generated art looks like.

By concern:
  processes  Xvfb, the Wine prefix's session, the private cupsd; polling
  pictures   screenshots, pixel matches (data files and bitmaps read by vellora_formats)
  formats    the probe's report lines, the album folder's name (save files from vellora_formats)
  layout     the screen's geometry and the buttons' command IDs, from resources/Assets.h
  desktop    pointer, keys, windows and screenshots of the X screen
  suite      the suite's shared world, each run of the program, the helpers beside it
  screens    checks and actions on the title and book screens, the cursor
The tests use the names below as `vellora_e2e.NAME`.
"""

from .desktop import Desktop
from .formats import (SAVE_FILES, SCENE_HEADER, album_folder_name, fields, make_scene_file,
                      options_bytes,
                      parse_scene_file, sticker_name)
from .layout import (COMMANDS, ENDING_DIALOG_BUTTON, ENDING_DIALOG_CARD, FRAME_SPOT, FULL_COVER,
                     IDM_CATEGORY_FIRST, IDM_CATEGORY_LAST, IDM_CLEAR, IDM_FLIP, IDM_INFO,
                     IDM_NEXTPAGE, IDM_PREVPAGE, IDM_PRINT, IDM_QUIT, IDM_REMOVE, IDM_SLOT_FIRST,
                     IDM_SLOT_LAST, IDM_START, MAIN_TITLE, PAGE_LABEL, PAGES_NOTICE, SCENE_H, SCENE_W, SCENE_X,
                     SCENE_Y, SCREEN_H, SCREEN_W, SMALL_DIALOG_AT, SMALL_DIALOG_BUTTON, SMALL_DIALOG_CARD,
                     START_BUTTON, TAB_X, card_coverage, corner_pixels, in_card, slot_pos, sticker_of, tab_pos)
from .pictures import MAGENTA, load_bmp, load_data_bitmap, parse_xwd, region_match, share
from .processes import (WINESERVER, PrivateCups, WinePrefix, Xvfb, context_switches, end_process,
                        immutable, now_ms, poll, wine_path)
from .screens import Screens, bare, cursor, place, settled_cursor
from vellora_formats.shortcuts import parse_shell_link  # noqa: F401 (the suite's name)
from .suite import Album, FileHold, Suite
