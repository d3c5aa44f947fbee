#include "imaging/CardEdge.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGrid = 16;

// The centre of the corner circle nearest to the pixel, or false when the pixel lies in no
// corner square (where the card is a plain rectangle).
bool CornerCentre(const CardShape& card, int px, int py, double* cx, double* cy) {
  const int r = card.radius;
  const bool left = px < card.x + r, right = px >= card.x + card.width - r;
  const bool top = py < card.y + r, bottom = py >= card.y + card.height - r;
  if (!(left || right) || !(top || bottom)) return false;
  *cx = left ? card.x + r : card.x + card.width - r;
  *cy = top ? card.y + r : card.y + card.height - r;
  return true;
}

DWORD Mix(DWORD card, DWORD beneath, int cover) {
  DWORD out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = (card >> shift) & 0xFF, b = (beneath >> shift) & 0xFF;
    const int c = (a * cover + b * (kCardFullCover - cover) + kCardFullCover / 2) / kCardFullCover;
    out |= static_cast<DWORD>(c) << shift;
  }
  return out;
}

}  // namespace

int CardCoverage(const CardShape& card, int px, int py) {
  if (px < card.x || px >= card.x + card.width || py < card.y || py >= card.y + card.height)
    return 0;
  double cx, cy;
  if (!CornerCentre(card, px, py, &cx, &cy)) return kCardFullCover;
  // The corner square lies wholly on one side of the circle's centre, so a sample inside the
  // circle is inside the card.
  const double r2 = static_cast<double>(card.radius) * card.radius;
  int inside = 0;
  for (int j = 0; j < kGrid; ++j) {
    const double dy = py + (j + 0.5) / kGrid - cy;
    for (int i = 0; i < kGrid; ++i) {
      const double dx = px + (i + 0.5) / kGrid - cx;
      inside += dx * dx + dy * dy <= r2;
    }
  }
  return inside;
}

void CardRowSpan(const CardShape& card, int py, int* left, int* right) {
  *left = *right = card.x;
  if (py < card.y || py >= card.y + card.height) return;
  int l = card.x;
  while (l < card.x + card.radius && CardCoverage(card, l, py) == 0) ++l;
  // The card is symmetric left to right.
  *left = l;
  *right = card.x + card.width - (l - card.x);
}

void BlendCardEdge(const CardShape& card, DWORD* picture, const DWORD* beneath, int stride) {
  const int r = card.radius;
  const int cornerX[2] = {card.x, card.x + card.width - r};
  const int cornerY[2] = {card.y, card.y + card.height - r};
  for (int cornerRow = 0; cornerRow < 2; ++cornerRow)
    for (int cornerColumn = 0; cornerColumn < 2; ++cornerColumn)
      for (int py = cornerY[cornerRow]; py < cornerY[cornerRow] + r; ++py)
        for (int px = cornerX[cornerColumn]; px < cornerX[cornerColumn] + r; ++px) {
          const int cover = CardCoverage(card, px, py);
          if (cover == 0 || cover == kCardFullCover) continue;
          double cx = 0, cy = 0;
          CornerCentre(card, px, py, &cx, &cy);
          // Step from the pixel's centre towards the circle's until a pixel lies wholly on
          // the card: the picture's edge pixels themselves hold some of the plate.
          const double dx = cx - (px + 0.5), dy = cy - (py + 0.5);
          const double length = std::max(std::sqrt(dx * dx + dy * dy), 1.0);
          int sx = px, sy = py;
          for (int step = 1; step <= 3; ++step) {
            sx = static_cast<int>(std::floor(px + 0.5 + dx * step / length));
            sy = static_cast<int>(std::floor(py + 0.5 + dy * step / length));
            if (CardCoverage(card, sx, sy) == kCardFullCover) break;
          }
          const int at = (py - card.y) * stride + (px - card.x);
          const DWORD own = picture[(sy - card.y) * stride + (sx - card.x)];
          picture[at] = Mix(own, beneath[at], cover);
        }
}
