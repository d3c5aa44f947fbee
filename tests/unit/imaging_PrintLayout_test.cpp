// The printed scene's place on the page.
#include "imaging/PrintLayout.h"

#include <gtest/gtest.h>

namespace {

struct PageCase {
  const char* name;
  int pageWidth, pageHeight;
  int pictureWidth, pictureHeight;
  RECT expected;  // x, y, width, height
};

TEST(PrintLayout, ThreeQuartersOfThePageWideAndCentred) {
  const PageCase cases[] = {
      {"landscape letter at 300 dpi", 3300, 2550, 848, 592, {412, 411, 2475, 1727}},
      {"switched back to portrait", 2400, 3000, 848, 592, {300, 872, 1800, 1256}},
      {"A4 landscape at 300 dpi", 3508, 2479, 848, 592, {438, 321, 2631, 1836}},
      // Odd leftover width rounds down; the height is cut when the picture is taller than the page.
      {"taller than the page", 1001, 100, 10, 40, {125, -1450, 750, 3000}},
      // An odd negative leftover height halves toward zero, not down.
      {"odd leftover above and below", 1001, 101, 10, 40, {125, -1449, 750, 3000}},
      {"height truncated", 1000, 1000, 7, 3, {125, 339, 750, 321}},
      {"no picture", 3300, 2550, 0, 0, {412, 1275, 2475, 0}},
  };
  for (const PageCase& c : cases) {
    RECT rect = {0, 0, c.pictureWidth, c.pictureHeight};
    FitRectToPage(rect, c.pageWidth, c.pageHeight);
    EXPECT_EQ(c.expected.left, rect.left) << c.name;
    EXPECT_EQ(c.expected.top, rect.top) << c.name;
    EXPECT_EQ(c.expected.right, rect.right) << c.name;
    EXPECT_EQ(c.expected.bottom, rect.bottom) << c.name;
  }
}

}  // namespace
