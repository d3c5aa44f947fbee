/*
 * Draws the mouse cursors and the program icon and packs them as icon directories. CursorImageOf
 * returns a picture and, through its pointers, the hot spot; CursorFile hands both to
 * EncodeIconDir, while IconFile repeats one design at four sizes. Remove and Flip reuse the plain
 * arrow, smaller, with a badge at the lower right, so the tip stays in the corner.
 */
#include "Cursors.h"

#include "Draw.h"

#include <cmath>

namespace gen {
namespace {

void ArrowPath(cairo_t* c, double s) {
  cairo_move_to(c, 1.5 * s, 1.5 * s);
  cairo_line_to(c, 1.5 * s, 23 * s);
  cairo_line_to(c, 7 * s, 18 * s);
  cairo_line_to(c, 11 * s, 27 * s);
  cairo_line_to(c, 15 * s, 25.2 * s);
  cairo_line_to(c, 11.2 * s, 16.5 * s);
  cairo_line_to(c, 18.5 * s, 16.5 * s);
  cairo_close_path(c);
}

// Strokes first and fills second: the white covers the inner half of the line, 2.2 wide, and
// leaves an ink rim of 1.1 times s outside the shape.
void Arrow(cairo_t* c, double s) {
  cairo_save(c);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  ArrowPath(c, s);
  SetColor(c, pal::ink);
  cairo_set_line_width(c, 2.2 * s);
  cairo_stroke_preserve(c);
  SetColor(c, Hex(0xFFFFFF));
  cairo_fill(c);
  cairo_restore(c);
}

// An emoji with a thin light halo so it reads on dark scenes as well as light ones.
void HaloEmoji(cairo_t* c, uint32_t cp, double cx, double cy, double size) {
  // The emoji is drawn once into a group and then reused as a mask, where only its alpha counts,
  // so the eight shifted copies come out plain white.
  cairo_push_group(c);
  DrawEmoji(c, cp, cx, cy, size);
  cairo_pattern_t* glyph = cairo_pop_group(c);
  SetColor(c, Color{1, 1, 1, 0.9});
  const double off[8][2] = {{-1, 0},      {1, 0},     {0, -1},     {0, 1},
                            {-0.7, -0.7}, {0.7, 0.7}, {-0.7, 0.7}, {0.7, -0.7}};
  for (auto& o : off) {
    cairo_save(c);
    cairo_translate(c, o[0] * 1.2, o[1] * 1.2);
    cairo_mask(c, glyph);
    cairo_restore(c);
  }
  cairo_set_source(c, glyph);
  cairo_paint(c);
  cairo_pattern_destroy(glyph);
}

void FlipBadge(cairo_t* c, double cx, double cy, double r) {
  cairo_arc(c, cx, cy, r, 0, 2 * M_PI);
  SetColor(c, Hex(0xFFFFFF));
  cairo_fill_preserve(c);
  SetColor(c, pal::orangeDark);
  cairo_set_line_width(c, 1.4);
  cairo_stroke(c);
  // Two arrows pointing apart: turn it the other way.
  cairo_set_line_width(c, 2.2);
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(c, cx - r * 0.6, cy);
  cairo_line_to(c, cx + r * 0.6, cy);
  cairo_stroke(c);
  // d mirrors the head: for r = 9 the tips lie 6.75 to either side of the centre and the bases
  // 2.25, covering the shaft's ends at 5.4.
  for (int d = -1; d <= 1; d += 2) {
    cairo_move_to(c, cx + d * r * 0.75, cy);
    cairo_line_to(c, cx + d * r * 0.25, cy - r * 0.45);
    cairo_line_to(c, cx + d * r * 0.25, cy + r * 0.45);
    cairo_close_path(c);
    cairo_fill(c);
  }
}

}  // namespace

// Both pointers must be valid, as each case writes through them. The arrow's tip is at 1.5 times
// its scale, so 1.5 and 1.08 both fall in pixel 1 and the hot spot stays put when the arrow
// shrinks.
Surface CursorImageOf(CursorKind kind, int* hotX, int* hotY) {
  Surface s(32, 32);
  Ctx c(s);
  switch (kind) {
    case CursorKind::Arrow:
      Arrow(c, 1.0);
      *hotX = 1;
      *hotY = 1;
      break;
    case CursorKind::Hand:
      HaloEmoji(c, 0x1F590, 16, 16, 29);
      *hotX = 14;
      *hotY = 6;
      break;
    case CursorKind::Grab:
      HaloEmoji(c, 0x270A, 16, 17, 26);
      *hotX = 16;
      *hotY = 12;
      break;
    case CursorKind::Hour:
      HaloEmoji(c, 0x23F3, 16, 16, 28);
      *hotX = 16;
      *hotY = 16;
      break;
    case CursorKind::Remove:
      Arrow(c, 0.72);
      HaloEmoji(c, 0x1F5D1, 21.5, 21.5, 19);
      *hotX = 1;
      *hotY = 1;
      break;
    case CursorKind::Flip:
      Arrow(c, 0.72);
      FlipBadge(c, 22, 22, 9);
      *hotX = 1;
      *hotY = 1;
      break;
  }
  return s;
}

Bytes CursorFile(CursorKind kind) {
  int hx = 0, hy = 0;
  Surface s = CursorImageOf(kind, &hx, &hy);
  return EncodeIconDir({CursorImage{&s, hx, hy}}, true);
}

Bytes IconFile() {
  // 256 x 256 is what Explorer shows in its large views; icon directories store it as PNG.
  Surface sizes[4] = {Surface(16, 16), Surface(32, 32), Surface(48, 48), Surface(256, 256)};
  // The entries point into sizes, which must outlive the encoding.
  std::vector<CursorImage> images;
  for (Surface& s : sizes) {
    double n = s.w();
    Ctx c(s);
    RoundedRect(c, n * 0.03, n * 0.03, n * 0.94, n * 0.94, n * 0.22);
    VerticalGradient(c, 0, n, pal::bandTop, pal::bandBottom);
    cairo_fill(c);
    // At 16 pixels the stitching would be only half a pixel wide, so it is left out and the emoji
    // takes more of the room.
    if (n >= 32)
      StitchRect(c, n * 0.12, n * 0.12, n * 0.76, n * 0.76, n * 0.14, pal::stitch, n / 32.0);
    DrawEmoji(c, 0x1F436, n / 2, n / 2, n * (n >= 32 ? 0.66 : 0.8));
    images.push_back(CursorImage{&s, 0, 0, n >= 256});
  }
  return EncodeIconDir(images, false);
}

}  // namespace gen
