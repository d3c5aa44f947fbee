// The title screen: its Start button comes and goes with activation, is drawn up or down
// from its picture, and the screen draws nothing for sticker slots.
#include <gtest/gtest.h>

#include "tests/support/ScreensFixtures.h"
#include "files/StartDirectory.h"
#include "screens/PanelButtons.h"
#include "screens/TitleScreen.h"
#include "resources/Assets.h"

using namespace screens_test;

namespace {

// Each test gets its own scratch directory and host window, but g_TitleScreen and
// g_strStartDirectory are globals shared by all tests, so SetUp points them at fresh data and
// TearDown undoes it.
class TitleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_strStartDirectory = m_dir.path();
    CreateDirectoryA((m_dir.path() + "\\data2").c_str(), nullptr);
    // Two stacked 50-row halves, green for up and red for down, so one pixel tells which half was
    // drawn.
    m_dir.Write("data2\\b0013.dat", MakePicture(124, 100, [](int, int y) {
                  return y < 50 ? RGB(0, 150, 0) : RGB(150, 0, 0);
                }));
    m_host = CreateHostWindow("ScreensTitleHost", DefWindowProcA);
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_NE(m_host, nullptr);
  }
  void TearDown() override {
    // Runs while the button's parent still exists, and also after tests that never activated the
    // screen.
    g_TitleScreen.Deactivate();
    DestroyWindow(m_host);
    g_strStartDirectory.clear();
  }

  ScratchDir m_dir;
  HWND m_host = nullptr;
};

TEST_F(TitleScreenTest, ActivationCreatesTheStartButtonAndDeactivationRemovesIt) {
  g_TitleScreen.Activate(m_host);
  HWND start = GetDlgItem(m_host, IDM_START);
  ASSERT_NE(start, nullptr);
  RECT r;
  GetWindowRect(start, &r);
  // GetWindowRect gives screen coordinates; the count of 2 converts the RECT as two corner points
  // into the host's client area.
  MapWindowPoints(nullptr, m_host, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 450);
  EXPECT_EQ(r.top, 538);
  EXPECT_EQ(r.right - r.left, 124);
  EXPECT_EQ(r.bottom - r.top, 50);
  EXPECT_EQ(g_TitleButtonRegistry.Find(start), &g_aTitleButtons[0]);
  EXPECT_EQ(GetWindowLongPtr(start, GWLP_WNDPROC),
            reinterpret_cast<LONG_PTR>(&CTitleButton::WndProc));

  g_TitleScreen.Deactivate();
  // The saved handle shows that the window itself is destroyed, not just detached from the host.
  EXPECT_FALSE(IsWindow(start));
  EXPECT_EQ(GetDlgItem(m_host, IDM_START), nullptr);
  g_TitleScreen.Deactivate();  // once gone, nothing more happens
}

TEST_F(TitleScreenTest, StartButtonIsDownOnlyWhileSelected) {
  g_TitleScreen.Activate(m_host);
  Surface surface(124, 50);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = IDM_START;
  item.hDC = surface.dc();
  struct Case {
    UINT action, state;
    COLORREF shown;
  };
  // The ODS_SELECTED bit decides, not the action or the focus: focus with selection is red, a full
  // draw with focus alone is green.
  for (const Case& c :
       {Case{ODA_SELECT, ODS_SELECTED, RGB(150, 0, 0)}, Case{ODA_SELECT, 0, RGB(0, 150, 0)},
        Case{ODA_FOCUS, ODS_FOCUS | ODS_SELECTED, RGB(150, 0, 0)},
        Case{ODA_DRAWENTIRE, ODS_FOCUS, RGB(0, 150, 0)}}) {
    item.itemAction = c.action;
    item.itemState = c.state;
    g_TitleScreen.DrawItem(&item, IDM_START);
    EXPECT_EQ(surface.At(60, 25), c.shown) << c.action << " " << c.state;
  }
}

TEST_F(TitleScreenTest, PaintsTheTilesCornerEverywhereAndTheTitlePictureOnTop) {
  // The tile's top-left 8 x 8 block has four colours; nothing else of it is ever seen.
  const COLORREF corner[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
  m_dir.Write("data2\\m0001.dat", MakePicture(460, 468, [&](int x, int y) {
                // White outside the corner block would expose a tile drawn whole. Pixel (6, 2)
                // gives index 0 * 2 + 1, green.
                return x < 8 && y < 8 ? corner[(y / 4) * 2 + x / 4] : RGB(255, 255, 255);
              }));
  m_dir.Write("data2\\m0005.dat",
              MakePicture(460, 468, [](int x, int y) { return RGB(x % 256, y % 256, 77); }));
  g_TitleScreen.LoadBitmaps(m_host);
  // Once left, the title gives its pictures' sections back; shown again, it is the same screen.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // LoadBitmaps is not called again, so this round's Paint starts with both bitmaps null and
    // must still give the same pixels.
    if (round) {
      g_TitleScreen.Activate(m_host);
      g_TitleScreen.Deactivate();
      EXPECT_EQ(g_TitleScreen.GetTitlePicture().GetBitmap(), nullptr);
      EXPECT_EQ(g_TitleScreen.GetBackgroundTile().GetBitmap(), nullptr);
    }
    Surface screen(1024, 768);
    g_TitleScreen.Paint(screen.dc());
    // (281, 149) and (742, 618) lie just outside the title picture, which covers 282 to 741 across
    // and 150 to 617 down.
    for (POINT p : {POINT{0, 0}, POINT{6, 2}, POINT{281, 149}, POINT{1019, 765}, POINT{742, 618}})
      EXPECT_EQ(screen.At(p.x, p.y), corner[((p.y % 8) / 4) * 2 + (p.x % 8) / 4])
          << p.x << "," << p.y;
    EXPECT_EQ(screen.At(282, 150), RGB(0, 0, 77));
    EXPECT_EQ(screen.At(282 + 459, 150 + 467), RGB(459 % 256, 467 % 256, 77));
    EXPECT_EQ(screen.At(500, 400), RGB(218 % 256, 250 % 256, 77));
  }
}

TEST_F(TitleScreenTest, DrawsNothingForASlot) {
  // The grey fill would show a change at the sampled middle pixel.
  Surface surface(60, 60, RGB(9, 9, 9));
  DRAWITEMSTRUCT item{};
  item.hDC = surface.dc();
  item.itemAction = ODA_DRAWENTIRE;
  EXPECT_EQ(g_TitleScreen.DrawSlot(&item, IDM_SLOT_FIRST, 1), 0);
  EXPECT_EQ(surface.At(30, 30), RGB(9, 9, 9));
  g_TitleScreen.ReleasePressedSlot();
}

}  // namespace
