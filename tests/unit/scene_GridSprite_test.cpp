// Frame-grid sprites: frames as offsets into one picture.
#include "scene/GridSprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/SceneFixtures.h"
#include "tests/support/SpriteRecorder.h"

using namespace scene_test;

namespace {

// The picture carries its own coordinates, so a drawn pixel tells which picture column and row it
// came from, and a wrong frame offset shows up as a wrong value.
class GridSprite : public ::testing::Test {
 protected:
  // A 32 x 8 picture: pixel value = column | row << 8 | 0x22 << 16.
  void Load(CGridSprite& g, int width = 32, int height = 8) {
    ASSERT_TRUE(g.Create(width, height));
    FillTagged(g, 0x22);
  }
  // Gives the tests the log in which refused counts and frame choices leave their messages.
  TempDir dir;
};

TEST_F(GridSprite, FourColumnsShowTheChosenFrameAtItsPlace) {
  CGridSprite g(0, 0);
  Load(g);
  ASSERT_EQ(1, g.SetColumns(4));
  ASSERT_EQ(1, g.SetRows(1));
  EXPECT_EQ(8, g.GetFrameWidth());
  EXPECT_EQ(8, g.GetFrameHeight());
  // Columns count from 0, so 3 is the last of four and starts at picture column 3 * 8 = 24.
  EXPECT_EQ(1, g.SetColumn(3));
  g.MoveTo(836, 580);
  RECT r;
  g.GetRect(&r);
  EXPECT_EQ(836, r.left);
  EXPECT_EQ(580, r.top);
  EXPECT_EQ(844, r.right);
  EXPECT_EQ(588, r.bottom);

  CImage24 scene(844, 588);
  Fill(scene, RGB(1, 1, 1));
  g.Draw(&scene, nullptr);
  EXPECT_EQ(Tagged(24, 0, 0x22), Pixel(scene, 836, 580));
  EXPECT_EQ(Tagged(31, 7, 0x22), Pixel(scene, 843, 587));
  // One pixel left of the frame keeps the fill: frames 0 to 2 must not spill into the scene.
  EXPECT_EQ(RGB(1, 1, 1), Pixel(scene, 835, 587));
}

TEST_F(GridSprite, CountsThatDoNotFitAreRefused) {
  CGridSprite g(0, 0);
  Load(g);
  // Each count is judged by itself: 32 / 5 gives 6 whole pixels, while 32 / 40 gives 0 and is
  // refused, leaving the width at 32 although the row count still sets the height to 8.
  struct Case {
    int columns, rows;
    int columnsResult, rowsResult;
    int frameWidth, frameHeight;
  } const cases[] = {
      {5, 1, 1, 1, 6, 8},    // columns 30 and 31 are never shown
      {40, 1, 0, 1, 32, 8},  // frames below one pixel
      {0, 0, 0, 0, 32, 32},  // nothing changes; the placeholder's frame stays
      {1, 9, 1, 0, 32, 32},
  };
  // A new sprite for each case, since an accepted count would otherwise carry over into the next.
  for (const Case& c : cases) {
    CGridSprite s(0, 0);
    Load(s);
    EXPECT_EQ(c.columnsResult, s.SetColumns(c.columns)) << c.columns;
    EXPECT_EQ(c.rowsResult, s.SetRows(c.rows)) << c.rows;
    EXPECT_EQ(c.frameWidth, s.GetFrameWidth()) << c.columns;
    EXPECT_EQ(c.frameHeight, s.GetFrameHeight()) << c.rows;
  }
  const std::vector<std::string> log = dir.LogLines();
  EXPECT_THAT(log, ::testing::Contains("Can't make them that small"));
  EXPECT_THAT(log, ::testing::Contains("Invalid number of rows"));
}

TEST_F(GridSprite, FrameChoiceReportsOnlyARealChange) {
  CGridSprite g(0, 0);
  Load(g);
  g.SetColumns(4);
  g.SetRows(1);
  CSpriteRecorder rec;
  // Attached after the grid is set up, so that only the frame choices below can be recorded.
  g.SetObserver(&rec);
  // Column 0 is already shown, so choosing it returns 0 just as the out-of-range 4 does.
  EXPECT_EQ(0, g.SetColumn(0));
  EXPECT_EQ(0, g.SetColumn(4));
  EXPECT_EQ(0, g.SetRow(1));
  EXPECT_EQ(0, g.SetRow(-1));
  EXPECT_TRUE(rec.reports.empty());
  EXPECT_EQ(1, g.SetColumn(2));
  ASSERT_EQ(1u, rec.reports.size());
  EXPECT_EQ(unsigned(SPRITE_FRAME_CHANGED), rec.reports[0].events);
  // The reported rectangle is one frame wide, 8, not the picture's 32.
  EXPECT_EQ(8, rec.reports[0].first.right);
  const std::vector<std::string> log = dir.LogLines();
  EXPECT_THAT(log, ::testing::Contains("Invalid row"));
  EXPECT_THAT(log, ::testing::Contains("Invalid column"));
}

TEST_F(GridSprite, SetRowsGoesBackToRowZeroWithoutAReport) {
  CGridSprite g(0, 0);
  Load(g, 8, 32);
  g.SetRows(4);
  EXPECT_EQ(1, g.SetRow(2));
  CSpriteRecorder rec;
  g.SetObserver(&rec);
  // Two rows leave only 0 and 1 valid, so the earlier row 2 could not stay.
  EXPECT_EQ(1, g.SetRows(2));
  EXPECT_EQ(0, g.GetRow());
  EXPECT_TRUE(rec.reports.empty());
}

TEST_F(GridSprite, HitTestReadsTheShownFrameOnly) {
  CGridSprite g(0, 0);
  Load(g);
  g.SetColumns(4);
  g.SetRows(1);
  g.SetColumn(3);
  SetPixel24(g, 24 + 3, 3, kMagenta);  // frame 3 transparent at (3, 3); frame 0 opaque there
  EXPECT_EQ(0, g.HitTest(3, 3));
  EXPECT_EQ(1, g.HitTest(4, 3));
  EXPECT_EQ(0, g.HitTest(0, 3));  // left column
  EXPECT_EQ(0, g.HitTest(8, 3));  // right limit of the frame
}

TEST_F(GridSprite, FlippedOrHiddenGridSpriteDrawsAsUsual) {
  CGridSprite g(0, 0);
  Load(g);
  g.SetColumns(4);
  g.SetRows(1);
  g.ToggleFlip();
  g.Hide();
  CImage24 scene(20, 20);
  Fill(scene, RGB(1, 1, 1));
  g.Draw(&scene, nullptr);
  // A mirrored frame would put picture column 7 here, and a hidden one would leave the fill.
  EXPECT_EQ(Tagged(0, 0, 0x22), Pixel(scene, 0, 0));
  EXPECT_EQ(Tagged(7, 7, 0x22), Pixel(scene, 7, 7));
  EXPECT_EQ(1, g.HitTest(1, 1));
}

TEST_F(GridSprite, WithoutAGridTheFrameIsThePlaceholders) {
  CGridSprite g(0, 0);
  Load(g, 40, 40);
  RECT r;
  g.GetRect(&r);
  EXPECT_EQ(32, r.right);
  EXPECT_EQ(32, r.bottom);
  CImage24 scene(50, 50);
  Fill(scene, RGB(1, 1, 1));
  g.Draw(&scene, nullptr);
  EXPECT_EQ(Tagged(31, 31, 0x22), Pixel(scene, 31, 31));
  // The picture has 40 columns, so drawing it whole would have covered this pixel.
  EXPECT_EQ(RGB(1, 1, 1), Pixel(scene, 32, 31));
}

}  // namespace
