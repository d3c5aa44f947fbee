// The book screen's furniture: the frame around the scene (bands and sides), the command
// buttons, the category tabs, the sheet slots, the page label and the scene's corner
// pieces. Every button is cut from one rendered 1024 x 768 frame at its own screen
// position, so its rounded corners meet the bands without a seam.
#pragma once
#include "Stickers.h"
#include "resources/Assets.h"

namespace gen {

// Screen positions and file names are the program's (resources/Assets.h).
constexpr PanelPlace kScenePlace{SCENE_WINDOW_X, SCENE_WINDOW_Y, SCENE_WIDTH, SCENE_HEIGHT};
extern const uint32_t kTabEmoji[8];

// Built once before the workers start; read-only afterwards.
const Rgb& BookFrame();

Rgb BandsPicture();               // m0006: 1024 x 180, two cells
Rgb SidesPicture();               // m0003: 180 x 588, two cells
Rgb CornerPicture();              // m0002: 32 x 8, four frames on the key
Rgb CommandButtonPicture(int i);  // index into COMMAND_BUTTON_FILES
Rgb CategoryTabPicture(int k);    // k = 0..7
Rgb SheetSlotPicture(int slot, const StickerShape& sticker);  // 240 x 60, four cells
Rgb PageLabelPicture();                                       // b0017: 196 x 1040, 26 cells

// Shared button looks (also used by the title screen and the dialogs).
enum class Face { Up, Pressed, Selected };
void DrawKeyCap(cairo_t* c, double x, double y, double w, double h, double r, Face face);
void DrawPillButton(cairo_t* c, double x, double y, double w, double h, Color top, Color bottom,
                    Color edge, bool down);
void DrawRibbon(cairo_t* c, double x, double y, double w, double h, Color face, Color fold);

}  // namespace gen
