// CardEdge: the smooth edge of a rounded card cut out of a picture. The picture was drawn
// with the card on a plate, and a window shaped to the card shows something else around it:
// the edge pixels the card only partly covers are mixed again, with what lies beneath the
// window instead of the plate. The card's geometry is the one the pictures are drawn with: a
// rectangle of whole pixels whose four corners are quarter circles of the given radius.
// Portable.
#pragma once

#include "base/Platform.h"

struct CardShape {
  int x, y, width, height, radius;
};

// How much of a pixel the card covers, in samples of a 16 x 16 grid: 0 (none) ... 256 (all).
constexpr int kCardFullCover = 256;
int CardCoverage(const CardShape& card, int px, int py);

// The columns [*left, *right) of row py that the card touches at all (empty when equal).
void CardRowSpan(const CardShape& card, int py, int* left, int* right);

// In 32-bit pixels (0x00RRGGBB, rows `stride` pixels apart, the card's picture in `picture`
// and what is beneath in `beneath`, both covering the card's rectangle from (0, 0)), mixes
// every pixel the card covers only in part: the card's own colour, taken from the nearest
// fully covered pixel inward, weighed by the coverage, and the pixel beneath for the rest.
// Fully covered pixels are left as they are.
void BlendCardEdge(const CardShape& card, DWORD* picture, const DWORD* beneath, int stride);
