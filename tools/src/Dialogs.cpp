/*
 * Draws the pictures of the small dialogs, the ending dialog and their push buttons with cairo.
 * Each public function starts from a finished background, paints over it and hands back an Rgb.
 * The two backgrounds are rendered once and kept, and the button pictures are cut from them at the
 * places given in DialogCards.h, so that a button laid over its dialog continues the picture
 * around it. The card and button geometry comes from those shared constants, while the text and
 * pictures sit at fixed pixel positions chosen to suit them.
 */
#include "Dialogs.h"

#include "resources/DialogCards.h"
#include "resources/resource.h"

#include "Inputs.h"
#include "Panel.h"
#include "Stickers.h"

#include <cmath>

namespace gen {

namespace {

// Dots sit 14 px apart, with odd rows shifted by half a step. Both loops run past the far edge so
// that the pattern is cut off there instead of stopping short: for a height of 360, rows 0 to 26
// are drawn, the last centred at 364.
void CoverPattern(cairo_t* c, double w, double h) {
  VerticalGradient(c, 0, h, pal::bandTop, pal::bandBottom);
  cairo_paint(c);
  SetColor(c, pal::bandDot);
  for (int row = 0; row * 14 < h + 14; ++row)
    for (int col = 0; col * 14 < w + 14; ++col) {
      cairo_arc(c, col * 14 + (row % 2 ? 7 : 0), row * 14, 1.6, 0, 2 * M_PI);
      cairo_fill(c);
    }
}

void Card(cairo_t* c, double x, double y, double w, double h, double r) {
  // The soft shadow is five faint shapes, each reaching i / 2 px beyond the card and all moved 3
  // px down. Where all five overlap, their 0.07 alphas build up to about 0.30, fading outwards.
  // The card must be painted after them, as they also cover its area.
  for (int i = 5; i >= 1; --i) {
    RoundedRect(c, x - i * 0.5, y - i * 0.5 + 3, w + i, h + i, r + i * 0.5);
    SetColor(c, Color{0.05, 0.15, 0.4, 0.07});
    cairo_fill(c);
  }
  RoundedRect(c, x, y, w, h, r);
  VerticalGradient(c, y, y + h, Hex(0xFFFDF6), Hex(0xFFF1D8));
  cairo_fill(c);
  StitchRect(c, x + 9, y + 9, w - 18, h - 18, r - 6, pal::cardEdge, 1.8);
}

void CardAt(cairo_t* c, const DialogCard& card) {
  Card(c, card.x, card.y, card.width, card.height, card.radius);
}

// The bare small dialog: identical under every OK button.
Rgb RenderSmallCard() {
  Surface s(360, 360);
  Ctx c(s);
  CoverPattern(c, 360, 360);
  CardAt(c, SMALL_DIALOG_CARD);
  return ToRgb(s);
}

const Rgb& SmallCard() {
  // Built once, on first use, safely from any thread.
  static const Rgb card = RenderSmallCard();
  return card;
}

void Title(cairo_t* c, const char* text, double cx, double y, double w) {
  DrawRibbon(c, cx - w / 2, y, w, 50, pal::orange, pal::orangeDark);
  DrawText(c, text, cx, y + 31, 27, Hex(0xFFFFFF), Align::Center, Hex(0xB55A0A), 2.0);
}

// Positive bend arches the arrow upwards, since y grows downwards. Both control points are the
// same, so the curve rises by three quarters of bend: from (138, 128) to (218, 128) with bend 44
// the control point is (178, 84) and the top of the arc is near y 95.
void CurvedArrow(cairo_t* c, double x0, double y0, double x1, double y1, double bend) {
  double mx = (x0 + x1) / 2, my = (y0 + y1) / 2 - bend;
  cairo_save(c);
  SetColor(c, pal::orange);
  cairo_set_line_width(c, 5);
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(c, x0, y0);
  // Ends 6 px before the target so that the thick round line end stays under the arrowhead.
  cairo_curve_to(c, mx, my, mx, my, x1 - 6, y1);
  cairo_stroke(c);
  // The head follows the direction from the control point to the target, which is nearly the
  // curve's direction at its end. It is drawn around the origin after the move and turn, and the
  // restore undoes both for the caller.
  double a = std::atan2(y1 - my, x1 - mx);
  cairo_translate(c, x1, y1);
  cairo_rotate(c, a);
  cairo_move_to(c, 6, 0);
  cairo_line_to(c, -10, -9);
  cairo_line_to(c, -10, 9);
  cairo_close_path(c);
  cairo_fill(c);
  cairo_restore(c);
}

void MiniSlot(cairo_t* c, double x, double y, double size, const StickerShape& st, bool peeled) {
  RoundedRect(c, x, y + 3, size, size, size * 0.18);
  SetColor(c, Color{0.08, 0.2, 0.45, 0.3});
  cairo_fill(c);
  RoundedRect(c, x, y, size, size, size * 0.18);
  VerticalGradient(c, y, y + size, Hex(0xFFFFFF), Hex(0xE6EEFA));
  // The path is kept so that the same outline can be stroked as the slot's border.
  cairo_fill_preserve(c);
  SetColor(c, Hex(0xAFC4E6));
  cairo_set_line_width(c, 1.5);
  cairo_stroke(c);
  // A peeled slot shows only the sticker's silhouette in a pale sheen. Either way the sticker
  // fills the middle 80 percent: a slot of 72 leaves a 7.2 px margin around 57.6 px.
  if (peeled) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + size, y + size);
    cairo_pattern_add_color_stop_rgb(g, 0.0, 0.93, 0.95, 0.98);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.78, 0.83, 0.91);
    cairo_pattern_add_color_stop_rgb(g, 1.0, 0.95, 0.97, 1.0);
    cairo_set_source(c, g);
    st.FillSilhouette(c, x + size * 0.1, y + size * 0.1, size * 0.8);
    // Only this function's own reference is dropped; the context holds another for as long as the
    // gradient is its source.
    cairo_pattern_destroy(g);
  } else {
    st.Draw(c, x + size * 0.1, y + size * 0.1, size * 0.8);
  }
}

void Picture(cairo_t* c, SmallDialog which) {
  switch (which) {
    case SmallDialog::Flip: {
      StickerShape snail(0x1F40C);
      snail.Draw(c, 38, 86, 92);
      CurvedArrow(c, 138, 128, 218, 128, 44);
      snail.Draw(c, 228, 86, 92, true);
      break;
    }
    case SmallDialog::Remove: {
      StickerShape bug(0x1F41E);
      bug.Draw(c, 44, 88, 88);
      CurvedArrow(c, 140, 124, 218, 134, 40);
      DrawEmoji(c, 0x1F5D1, 272, 134, 76);
      break;
    }
    case SmallDialog::New: {
      StickerShape fox(0x1F98A);
      MiniSlot(c, 50, 96, 72, fox, true);
      CurvedArrow(c, 130, 126, 204, 122, 40);
      fox.Draw(c, 214, 78, 96);
      DrawEmoji(c, 0x1F446, 280, 164, 40);
      break;
    }
    case SmallDialog::Move: {
      StickerShape car(0x1F697);
      car.Draw(c, 30, 100, 80);
      // The saved state keeps the dash pattern from reaching later strokes on this context.
      cairo_save(c);
      // Round caps lengthen each dash by the line width: 2 px on and 9 off at width 5 shows as 7
      // px marks with 4 px gaps.
      double dash[2] = {2, 9};
      cairo_set_dash(c, dash, 2, 0);
      cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_width(c, 5);
      SetColor(c, pal::orange);
      cairo_move_to(c, 110, 150);
      cairo_curve_to(c, 160, 190, 200, 80, 238, 120);
      cairo_stroke(c);
      cairo_restore(c);
      car.Draw(c, 236, 86, 92);
      DrawEmoji(c, 0x270B, 300, 164, 40);
      break;
    }
    case SmallDialog::NoMore: {
      // A page crowded with stickers.
      RoundedRect(c, 110, 80, 140, 110, 12);
      VerticalGradient(c, 80, 190, Hex(0x9FDBFF), Hex(0x9EDB7E));
      cairo_fill(c);
      const uint32_t crowd[] = {0x1F436, 0x1F34E, 0x1F697, 0x26BD,  0x1F433, 0x1F680,
                                0x1F33B, 0x1F600, 0x1F431, 0x1F353, 0x2B50,  0x1F388};
      // Fills a grid of four columns and three rows; i = 7 lands in column 3, row 1, at (233,
      // 134). The bound must match the number of entries in crowd.
      for (int i = 0; i < 12; ++i)
        DrawEmoji(c, crowd[i], 128 + (i % 4) * 35, 100 + (i / 4) * 34, 30);
      DrawEmoji(c, 0x1F6D1, 272, 178, 44);
      break;
    }
    // SmallDialogPicture returns before asking for a picture of this one.
    case SmallDialog::About: break;
  }
}

}  // namespace

Rgb SmallDialogPicture(SmallDialog which) {
  Surface s = FromRgb(SmallCard());
  Ctx c(s);
  const double textW = 290;
  if (which == SmallDialog::About) {
    Title(c, "Vellora 2", 180, 22, 230);
    DrawText(c, "My Sticker Book - version " VELLORA_VERSION_TEXT, 180, 98, 17, pal::ink,
             Align::Center);
    StickerShape star(0x1F31F);
    star.Draw(c, 40, 290, 54);
    star.Draw(c, 266, 290, 54, true);
    double y = 112;
    // Each credit starts where the one before ended, by the amount DrawWrapped returns plus a gap
    // of 4.
    for (Input input : {kEmojiFont, kTextFont, kMelody})
      // Below 15 px the point of "1.1" is lost between the ones.
      y += DrawWrapped(c, AboutCreditLine(input), 180, y, 300, 15, pal::inkSoft, 1.15) + 4;
    return ToRgb(s);
  }
  // The mode dialogs share one layout: a title, a picture, a line and a tip.
  struct Words {
    SmallDialog which;
    const char* title;
    double titleW, lineY;
    const char* line;
    const char* tip;
  };
  // Each mode needs exactly one row: without one the result is the bare card, and a second would
  // be drawn over the first.
  static const Words kWords[] = {
      {SmallDialog::Flip, "Flip it!", 200, 196,
       "Click on a sticker to turn it the other way round.",
       "Tip: a right-click flips a sticker too."},
      {SmallDialog::Remove, "Take it off", 220, 196, "Click on a sticker to take it off the page.",
       "You can peel a new one any time."},
      {SmallDialog::New, "A new sticker!", 240, 196,
       "Move it where you like, then click to stick it down.", "A right-click puts it back."},
      {SmallDialog::Move, "Move it!", 200, 196, "Press on a sticker and drag it to a new place.",
       "Let go to stick it down."},
      {SmallDialog::NoMore, "Page full!", 210, 196, "This page has no room for more stickers.",
       "Take one off, or turn to another page."},
  };
  for (const Words& w : kWords) {
    if (w.which != which) continue;
    Title(c, w.title, 180, 22, w.titleW);
    Picture(c, which);
    DrawWrapped(c, w.line, 180, w.lineY, textW, 19, pal::ink);
    DrawWrapped(c, w.tip, 180, 252, textW, 14, pal::inkSoft);
  }
  return ToRgb(s);
}

// The cut-out of the bare card shows around the pill's rounded ends. Drawing is in the cut-out's
// own coordinates, and the tick and word drop 3 px when down to follow the pressed button.
Rgb OkButtonPicture(bool down) {
  const DialogButtonPlace& at = SMALL_DIALOG_BUTTON;
  Surface s = FromRgb(SmallCard().Crop(at.x, at.y, at.width, at.height));
  Ctx c(s);
  DrawPillButton(c, 4, 2, 120, 46, Hex(0x8BE07A), pal::green, pal::greenDark, down);
  const double dy = down ? 3 : 0;
  // A tick for those who cannot read the word yet.
  cairo_save(c);
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(c, 26, 24 + dy);
  cairo_line_to(c, 33, 31 + dy);
  cairo_line_to(c, 45, 15 + dy);
  SetColor(c, pal::greenDark);
  cairo_set_line_width(c, 8);
  // The tick is stroked twice along one path, so the path must survive the first stroke. White at
  // 4.5 over green at 8 leaves a 1.75 px outline on each side.
  cairo_stroke_preserve(c);
  SetColor(c, Hex(0xFFFFFF));
  cairo_set_line_width(c, 4.5);
  cairo_stroke(c);
  cairo_restore(c);
  DrawText(c, "OK", 78, 33 + dy, 26, Hex(0xFFFFFF), Align::Center, pal::greenDark, 1.6);
  return ToRgb(s);
}

namespace {

Rgb RenderEnding() {
  Surface s(1024, 768);
  Ctx c(s);
  CoverPattern(c, 1024, 768);
  CardAt(c, ENDING_DIALOG_CARD);
  // The content keeps its place on the card: 54 px below the card's top edge for the ribbon.
  const double top = ENDING_DIALOG_CARD.y - 36;
  DrawRibbon(c, 262, top + 90, 500, 84, pal::orange, pal::orangeDark);
  DrawText(c, "Goodbye!", 512, top + 150, 58, Hex(0xFFFFFF), Align::Center, Hex(0xB55A0A), 3.0);
  DrawText(c, "Thank you for playing. See you soon!", 512, top + 236, 34, pal::ink, Align::Center);
  DrawText(c, "Your stickers stay in your book.", 512, top + 280, 24, pal::inkSoft, Align::Center);
  const PlacedSticker crowd[] = {
      {0x1F44B, 452, top + 300, 120, false}, {0x1F436, 150, top + 320, 130, false},
      {0x1F431, 760, top + 320, 130, true},  {0x1F984, 290, top + 430, 130, false},
      {0x1F680, 610, top + 430, 120, false}, {0x1F308, 120, top + 500, 110, false},
      {0x1F33B, 800, top + 500, 110, false}, {0x1F420, 450, top + 470, 110, true},
  };
  DrawPlaced(c, crowd);
  return ToRgb(s);
}

const Rgb& Ending() {
  // Built once, on first use, safely from any thread.
  static const Rgb ending = RenderEnding();
  return ending;
}

}  // namespace

Rgb EndingPicture() { return Ending(); }

Rgb QuitButtonPicture(bool down) {
  const DialogButtonPlace& at = ENDING_DIALOG_BUTTON;
  // Cut from the finished ending picture, not the bare card, so anything drawn under the button's
  // place shows around it too.
  Surface s = FromRgb(Ending().Crop(at.x, at.y, at.width, at.height));
  Ctx c(s);
  DrawPillButton(c, 2, 2, 120, 48, Hex(0xFF8A7A), pal::red, pal::redDark, down);
  double dy = down ? 3 : 0;
  DrawEmoji(c, 0x1F6AA, 26, 24 + dy, 26);
  DrawText(c, "Quit", 74, 33 + dy, 24, Hex(0xFFFFFF), Align::Center, pal::redDark, 1.6);
  return ToRgb(s);
}

}  // namespace gen
