// The rounded card's edge: how much of each pixel it covers, the rows a window shaped to it
// keeps, and the edge pixels mixed with what is beneath while every other pixel stays.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "imaging/CardEdge.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

const CardShape kCards[] = {
    {8, 8, 344, 344, 24},    // the small dialogs'
    {60, 22, 904, 724, 36},  // the goodbye picture's
    {3, 5, 40, 30, 7},       // a small one
    {0, 0, 48, 48, 24},      // four corners side by side, nothing between
};

TEST(CardEdge, CoverageIsWholeInsideNoneOutsideAndInPartOnlyAlongTheCorners) {
  const CardShape k{10, 20, 100, 60, 12};
  struct Point {
    int x, y, cover;  // -1: some, neither none nor all
  } points[] = {
      // the middle, the straight edges' outer pixels, where the top edge meets the arc
      {60, 50, kCardFullCover},
      {10, 50, kCardFullCover},
      {109, 50, kCardFullCover},
      {60, 20, kCardFullCover},
      {60, 79, kCardFullCover},
      {22, 20, kCardFullCover},
      // just outside, and the rectangle's corners
      {9, 50, 0},
      {110, 50, 0},
      {60, 19, 0},
      {60, 80, 0},
      {10, 20, 0},
      {109, 20, 0},
      {10, 79, 0},
      {109, 79, 0},
      // on the arcs
      {13, 23, -1},
      {106, 23, -1},
      {13, 76, -1},
      {106, 76, -1},
  };
  for (const Point& p : points) {
    const int got = CardCoverage(k, p.x, p.y);
    if (p.cover < 0) {
      EXPECT_GT(got, 0) << p.x << ", " << p.y;
      EXPECT_LT(got, kCardFullCover) << p.x << ", " << p.y;
    } else {
      EXPECT_EQ(got, p.cover) << p.x << ", " << p.y;
    }
  }
}

TEST(CardEdge, TheCornersMirrorEachOtherAndCoverTheCardsArea) {
  for (const CardShape& k : kCards) {
    long long total = 0;
    for (int y = k.y - 1; y <= k.y + k.height; ++y)
      for (int x = k.x - 1; x <= k.x + k.width; ++x) {
        const int c = CardCoverage(k, x, y);
        total += c;
        const int mx = 2 * k.x + k.width - 1 - x, my = 2 * k.y + k.height - 1 - y;
        ASSERT_EQ(c, CardCoverage(k, mx, y)) << x << ", " << y;
        ASSERT_EQ(c, CardCoverage(k, x, my)) << x << ", " << y;
      }
    const double area = static_cast<double>(k.width) * k.height - (4 - kPi) * k.radius * k.radius;
    EXPECT_NEAR(total / static_cast<double>(kCardFullCover), area, area * 0.0005) << k.radius;
  }
}

TEST(CardEdge, EachRowSpansExactlyThePixelsTheCardTouches) {
  for (const CardShape& k : kCards)
    for (int y = k.y - 2; y < k.y + k.height + 2; ++y) {
      int left = -1, right = -1;
      CardRowSpan(k, y, &left, &right);
      ASSERT_LE(left, right);
      for (int x = k.x - 2; x < k.x + k.width + 2; ++x)
        ASSERT_EQ(left <= x && x<right, CardCoverage(k, x, y)> 0)
            << "row " << y << " column " << x << " span " << left << " ... " << right;
    }
}

DWORD Channel(DWORD pixel, int shift) { return (pixel >> shift) & 0xFF; }

TEST(CardEdge, EdgePixelsMixTheCardsColourWithWhatIsBeneathAndNoOtherPixelChanges) {
  const DWORD cardColour = 0xFFF6E0, plate = 0x3060C0, below = 0x20A040;
  for (const CardShape& k : kCards) {
    const int stride = k.width;
    // The picture's edge pixels hold the plate, as anti-aliasing against it leaves them.
    std::vector<DWORD> picture(static_cast<size_t>(k.width) * k.height);
    std::vector<DWORD> beneath(picture.size(), below);
    for (int y = 0; y < k.height; ++y)
      for (int x = 0; x < k.width; ++x)
        picture[y * stride + x] =
            CardCoverage(k, k.x + x, k.y + y) == kCardFullCover ? cardColour : plate;
    const std::vector<DWORD> before = picture;
    BlendCardEdge(k, picture.data(), beneath.data(), stride);
    int mixed = 0;
    for (int y = 0; y < k.height; ++y)
      for (int x = 0; x < k.width; ++x) {
        const int cover = CardCoverage(k, k.x + x, k.y + y);
        const DWORD got = picture[y * stride + x];
        if (cover == 0 || cover == kCardFullCover) {
          ASSERT_EQ(got, before[y * stride + x]) << x << ", " << y;
          continue;
        }
        ++mixed;
        for (int shift = 0; shift < 24; shift += 8) {
          const double want = (Channel(cardColour, shift) * cover +
                               Channel(below, shift) * (kCardFullCover - cover)) /
                              static_cast<double>(kCardFullCover);
          ASSERT_NEAR(Channel(got, shift), want, 0.51) << x << ", " << y << " covered " << cover;
        }
        EXPECT_EQ(got >> 24, 0u);
      }
    EXPECT_GT(mixed, 4 * k.radius) << k.radius;
  }
}

}  // namespace
