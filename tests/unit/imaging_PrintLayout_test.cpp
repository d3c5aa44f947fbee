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

// Three quarters of the page wide, unless that would make the picture taller than the page:
// then as tall as the page, so that nothing of it is cut.
TEST(PrintLayout, ThreeQuartersOfThePageWideAndCentred) {
  const PageCase cases[] = {
      {"landscape letter at 300 dpi", 3300, 2550, 848, 592, {412, 411, 2475, 1727}},
      {"switched back to portrait", 2400, 3000, 848, 592, {300, 872, 1800, 1256}},
      {"A4 landscape at 300 dpi", 3508, 2479, 848, 592, {438, 321, 2631, 1836}},
      {"height truncated", 1000, 1000, 7, 3, {125, 339, 750, 321}},
      {"no picture", 3300, 2550, 0, 0, {412, 1275, 2475, 0}},
      {"exactly as tall as the page", 1000, 562, 4, 3, {125, 0, 750, 562}},
      // Taller than the page at three quarters of its width: the page's height; the width is
      // truncated and an odd leftover width rounds down.
      {"one unit too tall", 1000, 561, 4, 3, {126, 0, 748, 561}},
      {"wider than 1.91 to 1", 4000, 1500, 848, 592, {926, 0, 2148, 1500}},
      {"taller than the page", 1001, 100, 10, 40, {488, 0, 25, 100}},
      {"odd leftover beside", 1000, 101, 10, 40, {487, 0, 25, 101}},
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
