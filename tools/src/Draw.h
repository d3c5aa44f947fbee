// Drawing toolkit shared by every picture: the palette, rounded shapes, text in the
// book's font and emoji glyphs from the colour font. Fonts are opened per thread,
// because FreeType faces must not be shared between threads.
#pragma once
#include "Image.h"
#include <string>

namespace gen {

struct Color {
  double r, g, b, a = 1.0;
};
Color Hex(uint32_t rgb, double a = 1.0);
Color Mix(Color a, Color b, double t);
void SetColor(cairo_t* c, Color col);

// The one palette of the book.
namespace pal {
extern const Color bandTop, bandBottom, bandDot, stitch, rim;
extern const Color card, cardEdge, cardShadow, ink, inkSoft;
extern const Color orange, orangeDark, yellow, green, greenDark, red, redDark, sky;
}  // namespace pal

void RoundedRect(cairo_t* c, double x, double y, double w, double h, double r);
void VerticalGradient(cairo_t* c, double y0, double y1, Color top, Color bottom);
// Dashed "stitched" line along a rounded rectangle.
void StitchRect(cairo_t* c, double x, double y, double w, double h, double r, Color col,
                double width = 1.6);

// Text in the book's rounded font. Returns the advance width.
double TextWidth(cairo_t* c, const std::string& text, double size);
enum class Align { Left, Center };
void DrawText(cairo_t* c, const std::string& text, double x, double baseline, double size,
              Color fill, Align align = Align::Left, Color outline = Color{0, 0, 0, 0},
              double outlineWidth = 0);
// Word-wrapped, centred text in a box; returns the height used.
double DrawWrapped(cairo_t* c, const std::string& text, double cx, double top, double maxWidth,
                   double size, Color fill, double lineGap = 1.25);

// A record of a font file's own name table (0 copyright, 5 version, 14 licence address), as
// ASCII; empty when the font has none.
enum class FontFile { Emoji, Text };
std::string FontNameRecord(FontFile font, unsigned nameId);

// The colour glyph of a code point, cropped to its visible pixels (premultiplied).
// Returns an empty surface when the font has no glyph for it.
const Surface& EmojiGlyph(uint32_t codepoint);
bool HasEmoji(uint32_t codepoint);
// Paints the glyph scaled so its longer side is `size`, centred on (cx, cy).
void DrawEmoji(cairo_t* c, uint32_t codepoint, double cx, double cy, double size,
               bool mirrored = false);

// Deterministic random numbers (fixed seed per picture).
class Random {
 public:
  explicit Random(uint64_t seed) : m_state(seed * 2862933555777941757ull + 3037000493ull) {}
  uint32_t Next();
  double Uniform(double lo = 0.0, double hi = 1.0) {
    return lo + (hi - lo) * (Next() / 4294967296.0);
  }

 private:
  uint64_t m_state;
};

}  // namespace gen
