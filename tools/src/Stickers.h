// The sticker sheets and the die-cut sticker: the emoji art on a white body cut with a
// rounded outline, a thin grey outline and an offset grey rim that stands for the shadow.
#pragma once
#include "Draw.h"
#include <vector>

namespace gen {

struct StickerInfo {
  uint32_t codepoint;
  const char* name;
};
struct SheetInfo {
  const char* name;
  StickerInfo stickers[28];
};
extern const SheetInfo kSheets[8];

constexpr int kStickerSize = 96;

// One die-cut sticker, built once at four times the final resolution.
class StickerShape {
 public:
  explicit StickerShape(uint32_t codepoint);
  // The data file picture: 96 x 96 on the exact colour key; every opaque pixel that
  // touches the key is one of the rim greys.
  Rgb KeyedPicture() const;
  // Draws the whole sticker (rim, body, art) into a size x size box at (x, y).
  void Draw(cairo_t* c, double x, double y, double size, bool mirrored = false) const;
  // Fills the sticker's silhouette in the box with the current source of `c`.
  void FillSilhouette(cairo_t* c, double x, double y, double size) const;

 private:
  uint32_t m_codepoint;
  Surface m_layers;      // rim, outline and white body, kStickerSize * 4 square
  Surface m_silhouette;  // body and rim as one opaque shape
};

// A sticker laid on a picture: the scattered heaps of the title and the ending.
struct PlacedSticker {
  uint32_t codepoint;
  double x, y, size;
  bool mirrored;
};
template <size_t N>
void DrawPlaced(cairo_t* c, const PlacedSticker (&heap)[N]) {
  for (const PlacedSticker& p : heap)
    StickerShape(p.codepoint).Draw(c, p.x, p.y, p.size, p.mirrored);
}

}  // namespace gen
