#include "Panel.h"

#include <cmath>
#include <string>

namespace gen {

// dog, apple, sunflower, car, ball, grinning face, whale, rocket
const uint32_t kTabEmoji[8] = {0x1F436, 0x1F34E, 0x1F33B, 0x1F697,
                               0x26BD,  0x1F600, 0x1F433, 0x1F680};

// ---- the frame ---------------------------------------------------------------------------

namespace {

Rgb RenderFrame() {
  Surface s(1024, 768);
  Ctx c(s);
  VerticalGradient(c, 0, 768, pal::bandTop, pal::bandBottom);
  cairo_paint(c);
  // A quiet polka-dot weave on the cover.
  SetColor(c, pal::bandDot);
  for (int row = 0; row * 14 < 768 + 14; ++row)
    for (int col = 0; col * 14 < 1024 + 14; ++col) {
      double x = col * 14 + (row % 2 ? 7 : 0), y = row * 14;
      cairo_arc(c, x, y, 1.6, 0, 2 * M_PI);
      cairo_fill(c);
    }
  // The cover's stitched edge.
  StitchRect(c, 5.5, 5.5, 1013, 757, 16, pal::stitch, 1.8);
  // The page sits in a cream mount with a soft shadow.
  for (int i = 6; i >= 1; --i) {
    RoundedRect(c, kScenePlace.x - 4 - i + 1, kScenePlace.y - 4 - i + 2.5,
                kScenePlace.w + 8 + 2 * i - 2, kScenePlace.h + 8 + 2 * i - 2, 12 + i);
    SetColor(c, Color{0.06, 0.16, 0.38, 0.045});
    cairo_fill(c);
  }
  RoundedRect(c, kScenePlace.x - 4, kScenePlace.y - 4, kScenePlace.w + 8, kScenePlace.h + 8, 12);
  SetColor(c, pal::rim);
  cairo_fill(c);
  // The scene window covers the inside; dark there so mistakes would show.
  cairo_rectangle(c, kScenePlace.x, kScenePlace.y, kScenePlace.w, kScenePlace.h);
  SetColor(c, Hex(0x203050));
  cairo_fill(c);
  return ToRgb(s);
}

Surface FrameCut(int x, int y, int w, int h) { return FromRgb(BookFrame().Crop(x, y, w, h)); }

// A strip of `count` cells stacked top to bottom, each drawn on the frame behind `p`.
template <class DrawCell>
Rgb StackedCells(const PanelPlace& p, int count, DrawCell draw) {
  Rgb out(p.w, p.h * count);
  for (int cell = 0; cell < count; ++cell) {
    Surface s = FrameCut(p.x, p.y, p.w, p.h);
    Ctx c(s);
    draw(c, cell);
    out.Paste(ToRgb(s), 0, cell * p.h);
  }
  return out;
}

}  // namespace

const Rgb& BookFrame() {
  // Built once, on first use, safely from any thread.
  static const Rgb frame = RenderFrame();
  return frame;
}

Rgb BandsPicture() {
  Rgb out(1024, 180);
  out.Paste(BookFrame().Crop(0, 0, 1024, 90), 0, 0);
  out.Paste(BookFrame().Crop(0, 678, 1024, 90), 0, 90);
  return out;
}

Rgb SidesPicture() {
  Rgb out(180, 588);
  out.Paste(BookFrame().Crop(0, 90, 90, 588), 0, 0);
  out.Paste(BookFrame().Crop(934, 90, 90, 588), 90, 0);
  return out;
}

Rgb CornerPicture() {
  // Frame k rounds corner k (top-left, top-right, bottom-left, bottom-right) in the mount's
  // colour; the rest is the key. Hard edges: the key allows no blending.
  Rgb out(32, 8, kKey);
  const uint32_t rim = 0xFFF7E8;
  for (int k = 0; k < 4; ++k) {
    double cx = (k == 1 || k == 3) ? 0.0 : 8.0;
    double cy = (k >= 2) ? 0.0 : 8.0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        if (dx * dx + dy * dy > 8.0 * 8.0) out.at(k * 8 + x, y) = rim;
      }
  }
  return out;
}

// ---- button looks ------------------------------------------------------------------------

void DrawKeyCap(cairo_t* c, double x, double y, double w, double h, double r, Face face) {
  const double lift = face == Face::Up ? 0 : 2;
  // Shadow under the cap, shorter when pressed.
  RoundedRect(c, x, y + 3, w, h - 3, r);
  SetColor(c, Color{0.08, 0.20, 0.45, face == Face::Up ? 0.45 : 0.30});
  cairo_fill(c);
  double cy = y + lift, ch = h - 3;
  RoundedRect(c, x, cy, w, ch, r);
  if (face == Face::Selected)
    VerticalGradient(c, cy, cy + ch, Hex(0xFFE680), Hex(0xFFB84A));
  else if (face == Face::Pressed)
    VerticalGradient(c, cy, cy + ch, Hex(0xD9E6F7), Hex(0xC3D6F0));
  else
    VerticalGradient(c, cy, cy + ch, Hex(0xFFFFFF), Hex(0xE6EEFA));
  cairo_fill_preserve(c);
  SetColor(c, face == Face::Selected ? Hex(0xE59A2F) : Hex(0xA9C0E4));
  cairo_set_line_width(c, 1.2);
  cairo_stroke(c);
  // Gloss on the upper half; an inner shadow when pressed.
  cairo_save(c);
  RoundedRect(c, x + 1, cy + 1, w - 2, ch - 2, r - 1);
  cairo_clip(c);
  if (face == Face::Up || face == Face::Selected) {
    RoundedRect(c, x + 3, cy + 2, w - 6, ch * 0.42, r - 3);
    VerticalGradient(c, cy + 2, cy + 2 + ch * 0.42, Color{1, 1, 1, 0.75}, Color{1, 1, 1, 0.0});
    cairo_fill(c);
  } else {
    cairo_rectangle(c, x, cy, w, 5);
    VerticalGradient(c, cy, cy + 5, Color{0.1, 0.2, 0.4, 0.22}, Color{0.1, 0.2, 0.4, 0});
    cairo_fill(c);
  }
  cairo_restore(c);
}

void DrawPillButton(cairo_t* c, double x, double y, double w, double h, Color top, Color bottom,
                    Color edge, bool down) {
  const double r = (h - 4) / 2;
  RoundedRect(c, x, y + 4, w, h - 4, r);
  SetColor(c, Mix(edge, Color{0, 0, 0, 1}, 0.25));
  cairo_fill(c);
  double cy = y + (down ? 3 : 0), ch = h - 4;
  RoundedRect(c, x, cy, w, ch, r);
  VerticalGradient(c, cy, cy + ch, down ? Mix(top, bottom, 0.5) : top,
                   down ? Mix(bottom, edge, 0.3) : bottom);
  cairo_fill_preserve(c);
  SetColor(c, edge);
  cairo_set_line_width(c, 1.5);
  cairo_stroke(c);
  RoundedRect(c, x + 6, cy + 3, w - 12, ch * 0.4, ch * 0.2);
  VerticalGradient(c, cy + 3, cy + 3 + ch * 0.4, Color{1, 1, 1, down ? 0.35 : 0.6},
                   Color{1, 1, 1, 0.05});
  cairo_fill(c);
}

void DrawRibbon(cairo_t* c, double x, double y, double w, double h, Color face, Color fold) {
  const double tail = h * 0.55, notch = h * 0.28;
  // Tails behind the band.
  for (int side = 0; side < 2; ++side) {
    double x0 = side == 0 ? x : x + w - tail * 1.4;
    double dir = side == 0 ? 1 : -1;
    double ox = side == 0 ? x0 : x0 + tail * 1.4;
    cairo_move_to(c, ox, y + h * 0.28);
    cairo_line_to(c, ox + dir * tail * 1.4, y + h * 0.28);
    cairo_line_to(c, ox + dir * tail * 1.4, y + h);
    cairo_line_to(c, ox, y + h);
    cairo_line_to(c, ox + dir * notch, y + h * 0.64);
    cairo_close_path(c);
    SetColor(c, fold);
    cairo_fill(c);
  }
  RoundedRect(c, x + tail, y, w - 2 * tail, h * 0.82, 5);
  VerticalGradient(c, y, y + h * 0.82, Mix(face, Color{1, 1, 1, 1}, 0.35), face);
  cairo_fill(c);
  RoundedRect(c, x + tail + 3, y + 2, w - 2 * tail - 6, h * 0.3, 3);
  SetColor(c, Color{1, 1, 1, 0.35});
  cairo_fill(c);
}

// ---- pictograms --------------------------------------------------------------------------

namespace {

void Triangle(cairo_t* c, double cx, double cy, double size, bool right) {
  double d = right ? 1 : -1;
  cairo_move_to(c, cx + d * size * 0.55, cy);
  cairo_line_to(c, cx - d * size * 0.45, cy - size * 0.6);
  cairo_line_to(c, cx - d * size * 0.45, cy + size * 0.6);
  cairo_close_path(c);
}

void PageArrow(cairo_t* c, double cx, double cy, bool right) {
  RoundedRect(c, cx - 17, cy - 16, 34, 32, 8);
  VerticalGradient(c, cy - 16, cy + 16, Hex(0xFFC15A), pal::orangeDark);
  cairo_fill(c);
  cairo_save(c);
  Triangle(c, cx + (right ? 1 : -1), cy, 19, right);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(c, 4);
  SetColor(c, Hex(0xFFFFFF));
  cairo_stroke_preserve(c);
  cairo_fill(c);
  cairo_restore(c);
}

// Swap arrows, one over the other and pointing apart: turn it the other way round.
void FlipPictogram(cairo_t* c, double cx, double cy) {
  cairo_save(c);
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  for (int row = 0; row < 2; ++row) {
    const double y = cy + (row == 0 ? -7.5 : 7.5);
    const double dir = row == 0 ? 1 : -1;  // the upper arrow points right
    const double tip = cx + dir * 17, tail = cx - dir * 15;
    auto shaft = [&] {
      cairo_move_to(c, tail, y);
      cairo_line_to(c, tip - dir * 6, y);
    };
    auto head = [&] {
      cairo_move_to(c, tip, y);
      cairo_line_to(c, tip - dir * 10, y - 8);
      cairo_line_to(c, tip - dir * 10, y + 8);
      cairo_close_path(c);
    };
    // A white outline first, so the arrows read on the lit key as on the plain one.
    SetColor(c, Hex(0xFFFFFF));
    cairo_set_line_width(c, 9);
    shaft();
    cairo_stroke(c);
    cairo_set_line_width(c, 4);
    head();
    cairo_stroke_preserve(c);
    cairo_fill(c);
    SetColor(c, row == 0 ? pal::orange : pal::orangeDark);
    cairo_set_line_width(c, 5);
    shaft();
    cairo_stroke(c);
    head();
    cairo_fill(c);
  }
  cairo_restore(c);
}

void CommandPictogram(cairo_t* c, int i, double cx, double cy) {
  switch (i) {
    case 1: DrawEmoji(c, 0x1F5A8, cx, cy, 38); break;  // printer
    case 2: DrawEmoji(c, 0x1F9F9, cx, cy, 38); break;  // broom: sweep the page clean
    case 3: FlipPictogram(c, cx, cy); break;
    case 4: DrawEmoji(c, 0x1F5D1, cx, cy, 36); break;  // waste basket
    case 5: DrawEmoji(c, 0x2753, cx, cy, 34); break;   // question mark
    case 6: PageArrow(c, cx, cy, false); break;
    case 7: PageArrow(c, cx, cy, true); break;
    default: break;
  }
}

}  // namespace

Rgb CommandButtonPicture(int i) {
  const PanelPlace& p = COMMAND_BUTTON_PLACES[i];
  return StackedCells(p, 2, [&](cairo_t* c, int cell) {
    bool down = cell == 1;
    if (i == 0) {
      // Quit: a red pill with a door, readable without reading.
      DrawPillButton(c, 2, 2, p.w - 4, p.h - 4, Hex(0xFF8A7A), pal::red, pal::redDark, down);
      double dy = down ? 3 : 0;
      DrawEmoji(c, 0x1F6AA, 27, 22 + dy, 28);
      DrawText(c, "Quit", 78, 31 + dy, 23, Hex(0xFFFFFF), Align::Center, pal::redDark, 1.6);
    } else {
      // Flip and remove stay down while their mode is on: show them lit.
      Face face = !down ? Face::Up : (i == 3 || i == 4) ? Face::Selected : Face::Pressed;
      DrawKeyCap(c, 3, 3, p.w - 6, p.h - 6, 11, face);
      CommandPictogram(c, i, p.w / 2.0, (p.h - 6) / 2.0 + 2 + (down ? 2 : 0));
    }
  });
}

Rgb CategoryTabPicture(int k) {
  const PanelPlace& p = CATEGORY_TAB_PLACES[k];
  return StackedCells(p, 2, [&](cairo_t* c, int cell) {
    bool down = cell == 1;
    DrawKeyCap(c, 3, 6, p.w - 6, p.h - 9, 11, down ? Face::Selected : Face::Up);
    DrawEmoji(c, kTabEmoji[k], p.w / 2.0, 6 + (p.h - 12) / 2.0 + (down ? 2 : 0), down ? 40 : 38);
  });
}

Rgb SheetSlotPicture(int slot, const StickerShape& sticker) {
  const PanelPlace p = STICKER_SLOT_PLACES[slot - 1];
  Rgb out(240, 60);
  for (int cell = 0; cell < 4; ++cell) {
    Surface s = FrameCut(p.x, p.y, p.w, p.h);
    Ctx c(s);
    // The sheet backing: a glossy rounded square.
    RoundedRect(c, 2, 4, 56, 55, 10);
    SetColor(c, Color{0.08, 0.2, 0.45, cell == 2 ? 0.25 : 0.4});
    cairo_fill(c);
    if (cell == 1) {
      // Hover: a warm glow round the slot, over its shadow, screened onto what is there so
      // that it only lightens it (a translucent yellow laid over the blue frame and under
      // the slot's dark shadow turned olive).
      cairo_save(c);
      cairo_set_operator(c, CAIRO_OPERATOR_SCREEN);
      for (int i = 3; i >= 1; --i) {
        RoundedRect(c, 2 - i, 2 - i, 56 + 2 * i, 56 + 2 * i, 10 + i);
        SetColor(c, Color{1.0, 0.86, 0.52, 0.32});
        cairo_fill(c);
      }
      cairo_restore(c);
    }
    double top = cell == 2 ? 3 : 2;
    RoundedRect(c, 2, top, 56, 54, 10);
    if (cell == 2)
      VerticalGradient(c, top, top + 54, Hex(0xE2ECF8), Hex(0xCBDBEF));
    else if (cell == 1)
      VerticalGradient(c, top, top + 54, Hex(0xFFFDF2), Hex(0xFFF0C8));
    else
      VerticalGradient(c, top, top + 54, Hex(0xFFFFFF), Hex(0xEEF3FB));
    cairo_fill_preserve(c);
    SetColor(c, cell == 1 ? pal::orange : Hex(0xAFC4E6));
    cairo_set_line_width(c, cell == 1 ? 2.0 : 1.2);
    cairo_stroke(c);
    if (cell == 3) {
      // Peeled: the empty spot the sticker left, the shiny backing in its shape.
      cairo_pattern_t* g = cairo_pattern_create_linear(8, 6, 52, 56);
      cairo_pattern_add_color_stop_rgb(g, 0.0, 0.93, 0.95, 0.98);
      cairo_pattern_add_color_stop_rgb(g, 0.45, 0.80, 0.85, 0.92);
      cairo_pattern_add_color_stop_rgb(g, 0.55, 0.97, 0.98, 1.0);
      cairo_pattern_add_color_stop_rgb(g, 1.0, 0.76, 0.81, 0.89);
      cairo_set_source(c, g);
      sticker.FillSilhouette(c, 6, 6, 48);
      cairo_pattern_destroy(g);
    } else {
      double size = cell == 1 ? 50 : 47;
      double x = 30 - size / 2, y = 29.5 - size / 2 + (cell == 1 ? -1.5 : cell == 2 ? 1.5 : 0);
      sticker.Draw(c, x, y, size);
    }
    if (cell != 2) {
      cairo_save(c);
      RoundedRect(c, 2, top, 56, 54, 10);
      cairo_clip(c);
      RoundedRect(c, 5, top + 2, 50, 16, 8);
      VerticalGradient(c, top + 2, top + 18, Color{1, 1, 1, 0.35}, Color{1, 1, 1, 0});
      cairo_fill(c);
      cairo_restore(c);
    }
    out.Paste(ToRgb(s), cell * 60, 0);
  }
  return out;
}

Rgb PageLabelPicture() {
  const PanelPlace& p = PAGE_LABEL_PLACE;
  return StackedCells(p, 26, [&](cairo_t* c, int i) {
    DrawRibbon(c, 2, 4, p.w - 4, p.h - 6, pal::yellow, pal::orangeDark);
    std::string text = "Page " + std::to_string(i + 1);
    DrawText(c, text, p.w / 2.0, 26, 21, Hex(0x7A4300), Align::Center, Hex(0xFFF3C4), 1.2);
  });
}

}  // namespace gen
