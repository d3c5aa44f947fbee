// Cell pictures and state bitmaps: which cell each button state shows, read back as pixels,
// and the title screen's tiled background composed off screen.
#include <gtest/gtest.h>

#include "tests/support/ScreensFixtures.h"
#include "files/StartDirectory.h"
#include "imaging/CellDIBSection.h"
#include "imaging/StateBitmap.h"

using namespace screens_test;

namespace {

// Cell i of these pictures is a 4 x 4 square of colour kCellColour[i].
const COLORREF kCellColour[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
// A cell is x, y, width, height: the second one starts at row 4 of the 4 x 8 picture written in
// SetUp.
const CellRect kTwoCells[] = {{0, 0, 4, 4}, {0, 4, 4, 4}};  // stacked
const CellRect kFourCells[] = {
    {0, 0, 4, 4}, {4, 0, 4, 4}, {8, 0, 4, 4}, {12, 0, 4, 4}};  // side by side
const CellRect kThreeCells[] = {{0, 0, 4, 4}, {4, 0, 4, 4}, {8, 0, 4, 4}};

class CellPictureTest : public ::testing::Test {
 protected:
  // The start directory is a global that the descriptors' file names are joined to, so it has to
  // be set before a test calls Load. TearDown clears it again, so it does not keep naming this
  // test's scratch directory.
  void SetUp() override {
    g_strStartDirectory = m_dir.path();
    m_dir.Write("two.dat", MakePicture(4, 8, [](int, int y) { return kCellColour[y / 4]; }));
    m_dir.Write("four.dat", MakePicture(16, 4, [](int x, int) { return kCellColour[x / 4]; }));
    m_dir.Write("three.dat", MakePicture(12, 4, [](int x, int) { return kCellColour[x / 4]; }));
  }
  void TearDown() override { g_strStartDirectory.clear(); }

  // The cell a draw left at the surface's origin, or -1 when nothing was drawn.
  static int CellShown(const Surface& surface) {
    // One pixel is enough because each cell is a single flat colour.
    for (int i = 0; i < 4; ++i)
      if (surface.At(1, 1) == kCellColour[i]) return i;
    return -1;
  }

  ScratchDir m_dir;
  BitmapDescriptor m_two{2, kTwoCells, "\\two.dat"};
  BitmapDescriptor m_four{4, kFourCells, "\\four.dat"};
  BitmapDescriptor m_three{3, kThreeCells, "\\three.dat"};
};

// The three lists run in parallel: entry i holds a request, the state stored after it and the cell
// then visible. They must have equal lengths, as the test indexes all of them by the request's
// position.
struct StateCase {
  const char* name;
  int cellCount;
  std::vector<int> requests;
  std::vector<int> storedStates;
  std::vector<int> cellsShown;
};

class StateSequence : public CellPictureTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateSequence, ShowsTheCellOfEachState) {
  const StateCase& c = GetParam();
  CStateBitmap bitmap;
  bitmap.SetDescriptor(c.cellCount == 2 ? &m_two : c.cellCount == 4 ? &m_four : &m_three);
  bitmap.Load(nullptr);
  ASSERT_NE(bitmap.GetBitmap(), nullptr);
  // A loaded bitmap starts in state 5, which is never stored afterwards: a request for 5 is stored
  // as 0.
  EXPECT_EQ(bitmap.GetState(), 5);
  for (size_t i = 0; i < c.requests.size(); ++i) {
    // A new surface for each request keeps an earlier draw from passing for the current one.
    Surface surface(8, 8);
    const POINT origin{0, 0};
    EXPECT_EQ(bitmap.SetState(surface.dc(), c.requests[i], &origin), 1);
    EXPECT_EQ(bitmap.GetState(), c.storedStates[i]) << "request " << i;
    EXPECT_EQ(CellShown(surface), c.cellsShown[i]) << "request " << i;
  }
}

// With four cells the state is the cell's index. With two, state 0 shows cell 0, states 2 and 3
// show cell 1, and state 1 keeps the cell already showing: cell 1 after a press, cell 0 on a fresh
// bitmap. With three, cell 0 stays throughout.
INSTANTIATE_TEST_SUITE_P(
    Table, StateSequence,
    ::testing::Values(
        StateCase{"TwoCellsPressAndRelease", 2, {5, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 1, 0}},
        StateCase{"FreshAskedForHoverShowsCellZero", 2, {1}, {1}, {0}},
        StateCase{"TwoCellsKeptPeeledUntilReset",
                  2,
                  {2, 3, 0, 2, 1, 5, 0},
                  {2, 3, 3, 3, 3, 0, 0},
                  {1, 1, 1, 1, 1, 0, 0}},
        StateCase{"FourCellsEveryState", 4, {0, 1, 2, 3, 5}, {0, 1, 2, 3, 0}, {0, 1, 2, 3, 0}},
        StateCase{"FourCellsPeeledStaysUntilReset",
                  4,
                  {1, 3, 0, 1, 2, 5, 1},
                  {1, 3, 3, 3, 3, 0, 1},
                  {1, 3, 3, 3, 3, 0, 1}},
        StateCase{"OtherCountsKeepTheirCell", 3, {2, 1, 3, 5}, {2, 1, 3, 0}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(StateRule, TableOfRequestsAndCurrentStates) {
  struct Row {
    int request, current, stored;
  };
  // Three rules, in order: request 5 gives 0 whatever the current state, a current state of 3
  // holds against other requests, and otherwise the request itself is stored, also from the
  // initial 5.
  const Row rows[] = {{5, 0, 0}, {5, 3, 0}, {5, 5, 0}, {0, 3, 3}, {1, 3, 3}, {2, 3, 3},
                      {3, 3, 3}, {0, 1, 0}, {1, 0, 1}, {2, 0, 2}, {3, 2, 3}, {2, 5, 2}};
  for (const Row& r : rows) {
    // The rows list the request first, but NextState takes the current state first.
    EXPECT_EQ(CStateBitmap::NextState(r.current, r.request), r.stored)
        << "request " << r.request << " current " << r.current;
  }
}

TEST_F(CellPictureTest, DrawCellPlacesTheCellAtThePoint) {
  CCellDIBSection picture;
  picture.SetDescriptor(&m_four);
  picture.Load(nullptr);
  Surface surface(16, 16, RGB(9, 9, 9));
  EXPECT_EQ(picture.DrawCell(surface.dc(), 2, POINT{5, 6}), 1);
  // Drawn at (5, 6), the 4 x 4 cell covers x 5 to 8 and y 6 to 9. The checks take its first and
  // last pixels, then the neighbours to the right and left, which keep the background.
  EXPECT_EQ(surface.At(5, 6), kCellColour[2]);
  EXPECT_EQ(surface.At(8, 9), kCellColour[2]);
  EXPECT_EQ(surface.At(9, 6), RGB(9, 9, 9));
  EXPECT_EQ(surface.At(4, 6), RGB(9, 9, 9));
  // Beyond the descriptor's cells nothing is drawn.
  EXPECT_EQ(picture.DrawCell(surface.dc(), 4, POINT{0, 0}), 0);
  EXPECT_EQ(surface.At(0, 0), RGB(9, 9, 9));
}

// Counts the draws that reach the region slot.
class CountingPicture : public CCellDIBSection {
 public:
  // Counts and passes the draw on, so the picture still appears while the test learns how often it
  // was drawn.
  int DrawRegion(HDC hdc, const POINT& dest, const CellRect* source) override {
    ++m_nDraws;
    return CCellDIBSection::DrawRegion(hdc, dest, source);
  }
  int m_nDraws = 0;
};

TEST_F(CellPictureTest, TiledBackgroundRepeatsTheTilesCornerUnderThePicture) {
  // The tile's top-left 8 x 8 block is a quarter of each colour; the rest of it is never seen.
  m_dir.Write("tile.dat", MakePicture(460, 468, [](int x, int y) {
                // White is none of the four cell colours, so tile pixels from outside the block
                // would fail the checks below.
                if (x >= 8 || y >= 8) return RGB(255, 255, 255);
                // Left to right, then down: (5, 1) gives 0 * 2 + 1 = 1 and (2, 6) gives 1 * 2 + 0
                // = 2.
                return kCellColour[(y / 4) * 2 + (x / 4)];
              }));
  m_dir.Write("title.dat",
              MakePicture(460, 468, [](int x, int y) { return RGB(x % 256, y % 256, 77); }));
  static const CellRect whole[] = {{0, 0, 460, 468}};
  BitmapDescriptor tileDescriptor{1, whole, "\\tile.dat"};
  BitmapDescriptor titleDescriptor{1, whole, "\\title.dat"};
  CountingPicture tile, title;
  tile.SetDescriptor(&tileDescriptor);
  tile.Load(nullptr);
  title.SetDescriptor(&titleDescriptor);
  title.Load(nullptr);

  Surface screen(1024, 768);
  PaintTiledBackground(screen.dc(), title, tile);
  // The one block of the tile that stays visible is drawn once and copied on from there.
  EXPECT_EQ(tile.m_nDraws, 1);
  EXPECT_EQ(title.m_nDraws, 1);

  // The last two points touch the title picture diagonally from outside. It is centred, starting
  // at (1024 - 460) / 2 = 282 and (768 - 468) / 2 = 150, and so ends before 742 and 618.
  for (POINT p : {POINT{0, 0}, POINT{5, 1}, POINT{2, 6}, POINT{7, 7}, POINT{1017, 763},
                  POINT{900, 100}, POINT{281, 149}, POINT{742, 618}}) {
    EXPECT_EQ(screen.At(p.x, p.y), kCellColour[((p.y % 8) / 4) * 2 + (p.x % 8) / 4])
        << p.x << "," << p.y;
  }
  EXPECT_EQ(screen.At(282, 150), RGB(0, 0, 77));
  // The picture's last pixel: its colour encodes its position, here 459 % 256 = 203 and 467 % 256
  // = 211, so a shifted or cut copy would show.
  EXPECT_EQ(screen.At(282 + 459, 150 + 467), RGB(459 % 256, 467 % 256, 77));
  EXPECT_EQ(screen.At(282 + 100, 150 + 200), RGB(100, 200, 77));
}

}  // namespace
