// The off-screen view: dirty rectangles with their front-only merge, flushing, and the framed
// print picture.
#include "imaging/OffScreenBufferView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/SceneFixtures.h"

using namespace scene_test;

namespace {

// Drives the off-screen view bottom up: the dirty list alone, then a view over a buffer, then the
// corner mask by itself. Reported rectangles wait in the list until a flush hands them to Compose
// and empties it. FillingView stands in for a real scene by painting one flat colour, so a pixel
// tells whether it was composed, masked or framed. A view needs CreateBuffer before it composes or
// gives a picture, and the tests run both sides of that condition.
RECT R(int l, int t, int r, int b) { return RECT{l, t, r, b}; }

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Copies the list in its own iteration order, which is front to back, so the newest entry that did
// not merge comes first.
std::vector<RECT> Entries(const CDirtyRectList& list) {
  return std::vector<RECT>(list.begin(), list.end());
}

// Each case adds its reports in order and compares the whole list. In the second case (5,5,15,15)
// overlaps (0,0,10,10), but the front is then (50,50,60,60), so it becomes a third entry. In the
// burst each report overlaps the grown front: (0,0,12,10), then (0,0,14,10), then (0,0,16,10).
TEST(DirtyRectList, MergesOnlyWithTheFrontEntry) {
  struct Case {
    const char* name;
    std::vector<RECT> reports;
    std::vector<RECT> frontToBack;
  } const cases[] = {
      {"overlap merges", {R(0, 0, 10, 10), R(5, 5, 20, 20)}, {R(0, 0, 20, 20)}},
      {"only the front is tested",
       {R(0, 0, 10, 10), R(50, 50, 60, 60), R(5, 5, 15, 15)},
       {R(5, 5, 15, 15), R(50, 50, 60, 60), R(0, 0, 10, 10)}},
      {"touching edges stay apart",
       {R(0, 0, 10, 10), R(10, 0, 20, 10)},
       {R(10, 0, 20, 10), R(0, 0, 10, 10)}},
      {"an empty rectangle is an entry of its own",
       {R(0, 0, 10, 10), R(3, 3, 3, 3)},
       {R(3, 3, 3, 3), R(0, 0, 10, 10)}},
      {"a burst grows one rectangle",
       {R(0, 0, 10, 10), R(2, 0, 12, 10), R(4, 0, 14, 10), R(6, 0, 16, 10)},
       {R(0, 0, 16, 10)}},
  };
  for (const Case& c : cases) {
    CDirtyRectList list;
    for (const RECT& r : c.reports) list.Add(r);
    const std::vector<RECT> got = Entries(list);
    // The sizes must agree before the loop, which indexes both vectors by the same i.
    ASSERT_EQ(c.frontToBack.size(), got.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Same(c.frontToBack[i], got[i])) << c.name;
  }
}

// The letters record the call order by left edge. Both passes go front to back, so the last
// rectangle added, at 100, leads each of them.
TEST(DirtyRectList, FlushComposesEveryRectangleBeforePresentingAny) {
  CDirtyRectList list;
  list.Add(R(0, 0, 10, 10));
  list.Add(R(50, 50, 60, 60));
  list.Add(R(100, 0, 110, 5));
  std::string order;
  list.Flush([&](const RECT* r) { order += "C" + std::to_string(r->left) + " "; },
             [&](const CDirtyRectList& rects) {
               for (const RECT& r : rects) order += "P" + std::to_string(r.left) + " ";
             });
  EXPECT_EQ("C100 C50 C0 P100 P50 P0 ", order);
  EXPECT_TRUE(list.IsEmpty());
  order.clear();
  // A flush of an empty list calls neither function, which also shows that the first flush left
  // nothing behind.
  list.Flush([&](const RECT*) { order += "C"; }, [&](const CDirtyRectList&) { order += "P"; });
  EXPECT_EQ("", order);
}

// Composes by filling the rectangle with a colour of its own and counts the calls.
class FillingView : public COffScreenBufferView {
 public:
  // Writes through m_pBuffer, so it must not be reached without a buffer. The count goes up before
  // the clipping, so a rectangle wholly outside the view still counts as a call.
  void Compose(const RECT* rect) override {
    ++composed;
    RECT view, r;
    GetViewRect(&view);
    // IntersectRect returns zero when nothing overlaps. Otherwise r lies inside the view, and the
    // loops leave out its right and bottom edges.
    if (!IntersectRect(&r, rect, &view)) return;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) SetPixel24(*m_pBuffer, x, y, colour);
  }
  COLORREF colour = RGB(10, 200, 30);
  int composed = 0;
};

// Rectangles reported before there is a buffer are dropped at the flush, not saved up for later.
// Printing without a buffer likewise returns without composing.
TEST(OffScreenBufferView, FlushWithoutBufferEmptiesTheList) {
  FillingView view;
  view.AddDirtyRect(R(0, 0, 5, 5));
  view.Flush(nullptr);
  EXPECT_EQ(0, view.composed);
  EXPECT_TRUE(view.GetDirtyRects().IsEmpty());
  RECT r;
  view.GetPrintRect(&r);
  view.PrintScene(nullptr, r);
  EXPECT_EQ(0, view.composed);
}

TEST(OffScreenBufferView, BufferTakesTheBackgroundsSize) {
  FillingView view;
  CImage24 background(30, 20);
  ASSERT_EQ(1, view.CreateBuffer(nullptr, background));
  RECT r;
  view.GetViewRect(&r);
  EXPECT_TRUE(Same(R(0, 0, 30, 20), r));
  view.GetPrintRect(&r);
  // The print rectangle adds a frame of 2 pixels on every side: 30 + 4 = 34 and 20 + 4 = 24.
  EXPECT_TRUE(Same(R(0, 0, 34, 24), r));
  view.AddDirtyRect(R(0, 0, 5, 5));
  view.AddDirtyRect(R(20, 10, 25, 15));
  view.Flush(nullptr);
  // The two rectangles do not overlap, so they stay two entries and give one Compose call each.
  EXPECT_EQ(2, view.composed);
  EXPECT_TRUE(view.GetDirtyRects().IsEmpty());
}

TEST(OffScreenBufferView, PrintPictureIsTheSceneRoundedInAFrame) {
  FillingView view;
  CImage24 background(40, 30);
  ASSERT_EQ(1, view.CreateBuffer(nullptr, background));
  RECT whole;
  view.GetViewRect(&whole);
  view.Compose(&whole);
  const std::unique_ptr<CImage24> picture = view.MakePrintPicture();
  ASSERT_NE(nullptr, picture);
  ASSERT_EQ(44, picture->GetWidth());
  ASSERT_EQ(34, picture->GetHeight());
  const COLORREF white = RGB(255, 255, 255), black = 0, scene = view.colour;

  auto row = [&](int y) {
    std::vector<COLORREF> v;
    for (int x = 0; x < 44; ++x) v.push_back(Pixel(*picture, x, y));
    return v;
  };
  // Row 0: 6 white at each end, black between.
  std::vector<COLORREF> expected0(44, black);
  // Index 43 - i mirrors i in a row of 44, so one loop sets both ends: i = 5 sets 5 and 38.
  for (int i = 0; i < 6; ++i) expected0[i] = expected0[43 - i] = white;
  EXPECT_EQ(expected0, row(0));
  EXPECT_EQ(expected0, row(33));
  // Row 2, the first scene row: 2 white at each end, then the 7 black pixels of the scene's
  // own corner, then the scene.
  std::vector<COLORREF> expected2(44, scene);
  for (int i = 0; i < 2; ++i) expected2[i] = expected2[43 - i] = white;
  // Columns 2 to 8 and 35 to 41 turn black, which leaves the 26 columns from 9 to 34 in the
  // scene's colour.
  for (int i = 2; i < 9; ++i) expected2[i] = expected2[43 - i] = black;
  EXPECT_EQ(expected2, row(2));

  // The buffer keeps its black corners until they are composed again.
  EXPECT_EQ(black, Pixel(*view.GetBuffer(), 6, 0));
  // Buffer column 7 is picture column 9, past the 2 pixel frame, and there the scene begins in
  // both.
  EXPECT_EQ(scene, Pixel(*view.GetBuffer(), 7, 0));
  EXPECT_EQ(black, Pixel(*view.GetBuffer(), 39, 29));
}

// The kept picture is the printed one, of the scene as it is now, and leaves the buffer as the
// window shows it: no black corners stay behind.
TEST(OffScreenBufferView, TakenPictureIsThePrintPictureOfTheSceneNow) {
  FillingView view;
  // Without a buffer there is no picture, and the result is null.
  EXPECT_EQ(nullptr, view.TakePicture());
  CImage24 background(40, 30);
  ASSERT_EQ(1, view.CreateBuffer(nullptr, background));
  RECT whole;
  view.GetViewRect(&whole);
  view.Compose(&whole);
  const std::unique_ptr<CImage24> printed = view.MakePrintPicture();
  ASSERT_NE(nullptr, printed);

  // Black is also the colour of the masked corners, and it differs from the colour printed above.
  // If the picture were copied from this buffer as it stands, the comparison below would fail.
  view.colour = RGB(0, 0, 0);
  view.Compose(&whole);  // a stale buffer: the picture must compose it anew
  view.colour = RGB(10, 200, 30);
  const std::unique_ptr<CImage24> taken = view.TakePicture();
  ASSERT_NE(nullptr, taken);
  ASSERT_EQ(printed->GetImageSize(), taken->GetImageSize());
  EXPECT_EQ(0, std::memcmp(printed->GetBits(), taken->GetBits(), taken->GetImageSize()));
  // After MakePrintPicture columns 0, 6 and 39 of the first row would be black. TakePicture must
  // leave them in the scene's colour.
  for (int x : {0, 6, 39}) {
    EXPECT_EQ(view.colour, Pixel(*view.GetBuffer(), x, 0)) << x;
    EXPECT_EQ(view.colour, Pixel(*view.GetBuffer(), x, 29)) << x;
  }
}

// Entry i of the table is the number of pixels painted inwards from the side edges in the i-th row
// from the top and from the bottom. With {3, 1} on a 10 by 9 image, rows 0 and 8 get columns 0 to
// 2 and 7 to 9, and rows 1 and 7 get columns 0 and 9. Row 2 is past the table and stays as it was.
TEST(MaskCorners, PaintsTheTableInwardsAtEveryCorner) {
  CImage24 image(10, 9);
  Fill(image, RGB(1, 2, 3));
  const int table[] = {3, 1};
  MaskCorners(image, R(0, 0, 10, 9), RGB(200, 0, 0), table, 2);
  const COLORREF red = RGB(200, 0, 0), bg = RGB(1, 2, 3);
  struct Probe {
    int x, y;
    COLORREF value;
  } const probes[] = {
      {0, 0, red}, {2, 0, red}, {3, 0, bg},  {0, 1, red}, {1, 1, bg},  {9, 0, red}, {7, 0, red},
      {6, 0, bg},  {9, 1, red}, {8, 1, bg},  {0, 8, red}, {2, 8, red}, {0, 7, red}, {1, 7, bg},
      {9, 8, red}, {7, 8, red}, {9, 7, red}, {0, 2, bg},  {5, 4, bg},
  };
  for (const Probe& p : probes) EXPECT_EQ(p.value, Pixel(image, p.x, p.y)) << p.x << "," << p.y;
}

}  // namespace
