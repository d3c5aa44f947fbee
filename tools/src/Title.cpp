#include "Title.h"

#include "Panel.h"
#include "Stickers.h"

#include <cmath>

namespace gen {
namespace {

// One seamless 8 x 8 block: a soft dot on sky blue, centred so it never meets an edge.
Rgb TileBlock() {
  Surface s(8, 8);
  Ctx c(s);
  SetColor(c, Hex(0x6FA8EE));
  cairo_paint(c);
  SetColor(c, Hex(0x86B9F2));
  cairo_arc(c, 4, 4, 1.9, 0, 2 * M_PI);
  cairo_fill(c);
  return ToRgb(s);
}

Rgb RenderTitle() {
  Surface s(460, 468);
  Ctx c(s);
  // What lies around the card is the tiled screen, so the card's corners blend into it.
  Surface bg = FromRgb(Tiled(TileBlock(), 460, 468, kTitleX, kTitleY));
  cairo_set_source_surface(c, bg.get(), 0, 0);
  cairo_paint(c);

  for (int i = 8; i >= 1; --i) {
    RoundedRect(c, 10 - i * 0.5, 12 - i * 0.5 + 3, 440 + i, 446 + i, 28 + i * 0.5);
    SetColor(c, Color{0.05, 0.15, 0.4, 0.05});
    cairo_fill(c);
  }
  RoundedRect(c, 10, 10, 440, 446, 28);
  VerticalGradient(c, 10, 456, Hex(0xFFFDF6), Hex(0xFFEFD2));
  cairo_fill(c);
  StitchRect(c, 20, 20, 420, 426, 20, pal::cardEdge, 2.0);

  // Name plate.
  DrawRibbon(c, 40, 36, 380, 70, pal::orange, pal::orangeDark);
  DrawText(c, "Vellora 2", 230, 86, 50, Hex(0xFFFFFF), Align::Center, Hex(0xB55A0A), 3.0);
  DrawText(c, "My Sticker Book", 230, 140, 30, pal::ink, Align::Center);

  // A happy heap of stickers.
  const PlacedSticker heap[] = {
      {0x1F436, 48, 170, 104, false},  {0x1F984, 170, 156, 118, false},
      {0x1F680, 308, 164, 100, false}, {0x1F33B, 56, 272, 92, false},
      {0x1F420, 318, 270, 90, true},   {0x1F308, 160, 268, 72, false},
      {0x1F353, 238, 280, 64, false},
  };
  DrawPlaced(c, heap);
  // The Start button sits at (168, 388) of the picture: keep a calm plate under it, inside
  // the stitched border at y 446.
  RoundedRect(c, 152, 380, 156, 62, 24);
  SetColor(c, Color{0.95, 0.78, 0.5, 0.35});
  cairo_fill(c);
  return ToRgb(s);
}

const Rgb& Title() {
  // Built once, on first use, safely from any thread.
  static const Rgb title = RenderTitle();
  return title;
}

}  // namespace

Rgb TitlePicture() { return Title(); }

Rgb TitleTile() { return Tiled(TileBlock(), 460, 468); }

Rgb StartButton() {
  Rgb out(124, 100);
  for (int cell = 0; cell < 2; ++cell) {
    Surface s = FromRgb(Title().Crop(kStartX - kTitleX, kStartY - kTitleY, 124, 50));
    Ctx c(s);
    bool down = cell == 1;
    DrawPillButton(c, 2, 2, 120, 46, Hex(0x8BE07A), pal::green, pal::greenDark, down);
    double dy = down ? 3 : 0;
    // A play triangle says "go" to those who cannot read yet.
    cairo_move_to(c, 22, 13 + dy);
    cairo_line_to(c, 38, 23 + dy);
    cairo_line_to(c, 22, 33 + dy);
    cairo_close_path(c);
    SetColor(c, Hex(0xFFFFFF));
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(c, 3);
    cairo_stroke_preserve(c);
    cairo_fill(c);
    DrawText(c, "Start", 76, 32 + dy, 25, Hex(0xFFFFFF), Align::Center, pal::greenDark, 1.6);
    out.Paste(ToRgb(s), 0, cell * 50);
  }
  return out;
}

}  // namespace gen
