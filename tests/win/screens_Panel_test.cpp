// The book screen's panel: the 44 buttons' table and windows, the picture descriptors, the
// drawing rules of mode buttons and tabs, the slots' pictures, and the category and peel
// commands with recorders of the scene, the scene window and the sounds.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/RoleRecorders.h"
#include "tests/support/ScreensFixtures.h"
#include "files/DataFiles.h"
#include "files/Initialization.h"
#include "files/StartDirectory.h"
#include "screens/BitmapDialog.h"
#include "screens/BookScreen.h"
#include "screens/StickerSlotButton.h"
#include "resources/Assets.h"

using namespace screens_test;

namespace {

// ---- the tables -------------------------------------------------------------------------

struct Placement {
  int id, side, x, y, width, height;
};

// The panel as it must be laid out.
const Placement kCommands[] = {
    {1001, 0, 13, 20, 128, 50},  {1002, 0, 885, 15, 64, 60},  {1003, 0, 416, 15, 64, 60},
    {1004, 0, 481, 15, 64, 60},  {1005, 0, 546, 15, 64, 60},  {1006, 0, 951, 15, 64, 60},
    {1007, 1, 350, 694, 64, 60}, {1008, 1, 609, 694, 64, 60},
};
const char* const kCommandFiles[] = {
    "\\data2\\b0015.dat", "\\data2\\b0014.dat", "\\data2\\b0001.dat", "\\data2\\b0003.dat",
    "\\data2\\b0016.dat", "\\data2\\b0012.dat", "\\data2\\b0018.dat", "\\data2\\b0002.dat"};

std::vector<Placement> ExpectedTabs() {
  const int xs[] = {150, 215, 280, 345, 619, 684, 749, 814};
  std::vector<Placement> tabs;
  for (int i = 0; i < 8; ++i) tabs.push_back({1009 + i, 0, xs[i], 9, 60, 65});
  return tabs;
}

std::vector<Placement> ExpectedSlots() {
  std::vector<Placement> slots;
  const int leftY[] = {109, 174, 239, 304, 369, 434, 499, 564, 629};
  const int bottomX[] = {15, 80, 145, 210, 275, 689, 754, 819, 884, 949};
  const int rightY[] = {629, 564, 499, 434, 369, 304, 239, 174, 109};
  int id = 1017;
  for (int y : leftY) slots.push_back({id++, 2, 15, y, 60, 60});
  for (int x : bottomX) slots.push_back({id++, 1, x, 694, 60, 60});
  for (int y : rightY) slots.push_back({id++, 3, 949, y, 60, 60});
  return slots;
}

void ExpectRow(const ButtonRecord& row, const Placement& p) {
  EXPECT_EQ(row.nCommandID, p.id);
  EXPECT_EQ(row.nSide, p.side) << p.id;
  EXPECT_EQ(row.x, p.x) << p.id;
  EXPECT_EQ(row.y, p.y) << p.id;
  EXPECT_EQ(row.width, p.width) << p.id;
  EXPECT_EQ(row.height, p.height) << p.id;
}

TEST(PanelTable, CommandsTabsAndSlotsSitWhereThePanelPutsThem) {
  for (int i = 0; i < 8; ++i) ExpectRow(GetCommandButtonTable()[i], kCommands[i]);
  const auto tabs = ExpectedTabs();
  for (int i = 0; i < 8; ++i) ExpectRow(GetCategoryTabTable()[i], tabs[i]);
  const auto slots = ExpectedSlots();
  ASSERT_EQ(slots.size(), 28u);
  for (int i = 0; i < 28; ++i) ExpectRow(GetStickerSlotTable()[i], slots[i]);
}

TEST(PanelTable, NoButtonOverlapsAnotherOrTheSceneWindow) {
  std::vector<RECT> rects;
  auto add = [&](const ButtonRecord* table, int n) {
    for (int i = 0; i < n; ++i)
      rects.push_back(
          {table[i].x, table[i].y, table[i].x + table[i].width, table[i].y + table[i].height});
  };
  add(GetCommandButtonTable(), 8);
  add(GetCategoryTabTable(), 8);
  add(GetStickerSlotTable(), 28);
  const RECT scene{90, 90, 934, 678};
  for (size_t i = 0; i < rects.size(); ++i) {
    RECT overlap;
    EXPECT_FALSE(IntersectRect(&overlap, &rects[i], &scene)) << i;
    EXPECT_LE(rects[i].right, 1024);
    EXPECT_LE(rects[i].bottom, 768);
    for (size_t j = i + 1; j < rects.size(); ++j)
      EXPECT_FALSE(IntersectRect(&overlap, &rects[i], &rects[j])) << i << " " << j;
  }
}

// ---- a host window that hands drawing on like the main window -----------------------------

std::vector<int> g_aClicked;  // BN_CLICKED notifications the host received

LRESULT CALLBACK HostProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) g_aClicked.push_back(LOWORD(wParam));
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (wParam < IDM_SLOT_FIRST) {
      g_BookScreen.DrawItem(item, static_cast<int>(wParam));
    } else {
      SendMessage(item->hwndItem, WM_DRAWITEM, wParam, lParam);
    }
    return 1;
  }
  return DefWindowProcA(wnd, message, wParam, lParam);
}

// Records what the book screen asks of the scene, the scene window and the sounds.
class RecordingLink : public CSceneRecorder, public CWindowRecorder, public CSoundRecorder {};

// Dismisses the next modal dialog of this thread as soon as its loop runs, remembering it.
HWND g_hDismissed = nullptr;
BOOL CALLBACK EndFirstDialog(HWND wnd, LPARAM) {
  char name[32];
  GetClassNameA(wnd, name, sizeof name);
  if (std::string(name) != "#32770" || !IsWindowVisible(wnd)) return TRUE;
  g_hDismissed = wnd;
  PostMessage(wnd, WM_COMMAND, IDOK, 0);
  return FALSE;
}
void CALLBACK DismissTimer(HWND, UINT, UINT_PTR id, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), EndFirstDialog, 0);
  if (g_hDismissed) KillTimer(nullptr, id);
}

// One book screen for the whole suite: its objects are the program's static ones.
class BookPanelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new ScratchDir();
    g_strStartDirectory = s_dir->path();
    CreateDirectoryA((s_dir->path() + "\\data2").c_str(), nullptr);
    // Two pictures that exist: the flip button and the first sheet's first slot.
    s_dir->Write("data2\\b0003.dat", MakePicture(64, 120, [](int, int y) {
                   return y < 60 ? RGB(0, 120, 0) : RGB(120, 0, 0);
                 }));
    s_dir->Write("data2\\b0101.dat", MakePicture(240, 60, [](int x, int) {
                   const COLORREF cells[] = {RGB(10, 10, 10), RGB(20, 20, 20), RGB(30, 30, 30),
                                             RGB(40, 40, 40)};
                   return cells[x / 60];
                 }));
    s_host = CreateHostWindow("ScreensPanelHost", HostProc);
    g_BookScreen.SetServices(&s_link, &s_link, &s_link);
    g_pCurrentScreen = &g_BookScreen;
    g_BookScreen.PrepareButtons(s_host);
    g_BookScreen.Activate(s_host);
  }
  static void TearDownTestSuite() {
    g_BookScreen.SetServices(nullptr, nullptr, nullptr);
    DestroyWindow(s_host);
    g_strStartDirectory.clear();
    delete s_dir;
  }
  void SetUp() override {
    ASSERT_NE(s_host, nullptr);
    s_link = RecordingLink();
    g_BookScreen.m_nCategory = IDM_CATEGORY_FIRST;
    g_BookScreen.m_nTabCandidate = NO_BUTTON;
    g_BookScreen.m_bTabInside = 0;
    g_BookScreen.m_nPressedSlot = NO_BUTTON;
    g_BookScreen.m_nActiveMode = NO_BUTTON;
    g_BookScreen.m_nCommandCandidate = NO_BUTTON;
    g_BookScreen.m_bCommandInside = 0;
  }

  static DRAWITEMSTRUCT Item(int id, UINT action, UINT state, HDC dc) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = id;
    item.itemAction = action;
    item.itemState = state;
    item.hwndItem = GetDlgItem(s_host, id);
    item.hDC = dc;
    item.rcItem = {0, 0, 64, 64};
    return item;
  }

  // Clicked: pressed and released over the first slot, whose command peels its sticker.
  static void ClickAndPeelFirstSlot() {
    HWND slot = g_BookScreen.GetSlotWindow(IDM_SLOT_FIRST);
    SendMessage(slot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    SendMessage(slot, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
    g_BookScreen.PeelSticker(s_host, IDM_SLOT_FIRST);
  }

  static ScratchDir* s_dir;
  static HWND s_host;
  static RecordingLink s_link;
};
ScratchDir* BookPanelTest::s_dir = nullptr;
HWND BookPanelTest::s_host = nullptr;
RecordingLink BookPanelTest::s_link;

TEST_F(BookPanelTest, CreatesFortyFourOwnerDrawnButtonsAtTheirPlaces) {
  std::vector<Placement> all(std::begin(kCommands), std::end(kCommands));
  for (const Placement& p : ExpectedTabs()) all.push_back(p);
  for (const Placement& p : ExpectedSlots()) all.push_back(p);
  ASSERT_EQ(all.size(), 44u);
  for (const Placement& p : all) {
    HWND button = GetDlgItem(s_host, p.id);
    ASSERT_NE(button, nullptr) << p.id;
    RECT r;
    GetWindowRect(button, &r);
    MapWindowPoints(nullptr, s_host, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, p.x) << p.id;
    EXPECT_EQ(r.top, p.y) << p.id;
    EXPECT_EQ(r.right - r.left, p.width) << p.id;
    EXPECT_EQ(r.bottom - r.top, p.height) << p.id;
    char name[16];
    GetClassNameA(button, name, sizeof name);
    EXPECT_STRCASEEQ(name, "button");
    EXPECT_EQ(GetWindowLongPtr(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << p.id;
  }
}

TEST_F(BookPanelTest, DescriptorsNameEachButtonsFileAndCells) {
  for (int i = 0; i < 8; ++i) {
    const BitmapDescriptor& d = GetCommandDescriptors()[i];
    EXPECT_EQ(d.fileName, kCommandFiles[i]);
    ASSERT_EQ(d.cellCount, 2);
    const int w = i == 0 ? 128 : 64, h = i == 0 ? 50 : 60;
    EXPECT_EQ((std::vector<int>{d.cells[0].x, d.cells[0].y, d.cells[0].width, d.cells[0].height}),
              (std::vector<int>{0, 0, w, h}));
    EXPECT_EQ((std::vector<int>{d.cells[1].x, d.cells[1].y, d.cells[1].width, d.cells[1].height}),
              (std::vector<int>{0, h, w, h}));
  }
  for (int k = 0; k < 8; ++k) {
    const BitmapDescriptor& d = GetCategoryTabDescriptors()[k];
    char name[32];
    std::snprintf(name, sizeof name, "\\data2\\b00%02d.dat", k + 4);
    EXPECT_EQ(d.fileName, name);
    ASSERT_EQ(d.cellCount, 2);
    EXPECT_EQ(d.cells[1].y, 65);
    EXPECT_EQ(d.cells[1].height, 65);
    EXPECT_EQ(d.cells[1].width, 60);
  }
  for (int c = 1; c <= 8; ++c) {
    for (int s = 1; s <= 28; ++s) {
      const BitmapDescriptor& d = GetSlotDescriptors()[(c - 1) * 28 + (s - 1)];
      char name[32];
      std::snprintf(name, sizeof name, "\\data2\\b0%d%02d.dat", c, s);
      EXPECT_EQ(d.fileName, name);
      ASSERT_EQ(d.cellCount, 4);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.cells[i].x, 60 * i);
        EXPECT_EQ(d.cells[i].y, 0);
        EXPECT_EQ(d.cells[i].width, 60);
        EXPECT_EQ(d.cells[i].height, 60);
      }
    }
  }
}

// ---- drawing rules ------------------------------------------------------------------------

struct RuleCase {
  const char* name;
  UINT action, state;
  int candidateBefore, inside, current;
  int drawn;  // -1: nothing
  int candidateAfter;
};

constexpr int kId = 1004, kOther = 1005;

class LatchedRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LatchedRule, ChoosesTheState) {
  const RuleCase& c = GetParam();
  int candidate = c.candidateBefore;
  EXPECT_EQ(CBookScreen::ChooseLatchedState(c.action, c.state, kId, candidate, c.inside, c.current),
            c.drawn);
  EXPECT_EQ(candidate, c.candidateAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LatchedRule,
    ::testing::Values(
        RuleCase{"R1FocusGainedIsDownAndCandidate", ODA_FOCUS, ODS_FOCUS, NO_BUTTON, 0, NO_BUTTON,
                 2, kId},
        RuleCase{"R1FocusWhilePressed", ODA_FOCUS, ODS_FOCUS | ODS_SELECTED, kOther, 0, kOther, 2,
                 kId},
        RuleCase{"R2CandidateInsideIsDown", ODA_SELECT, ODS_SELECTED, kId, 1, NO_BUTTON, 2, kId},
        RuleCase{"R2CandidateOutsideIsUp", ODA_DRAWENTIRE, 0, kId, 0, kId, 5, kId},
        RuleCase{"R3HighlightIsReset", ODA_SELECT, ODS_SELECTED, NO_BUTTON, 1, kId, 5, NO_BUTTON},
        RuleCase{"R4EntireSelectedIsReset", ODA_DRAWENTIRE, ODS_SELECTED, kOther, 1, kId, 5,
                 kOther},
        RuleCase{"R5EntireOfOtherIsReset", ODA_DRAWENTIRE, 0, kOther, 1, kOther, 5, kOther},
        RuleCase{"R6ActiveIsDown", ODA_DRAWENTIRE, 0, NO_BUTTON, 0, kId, 2, NO_BUTTON},
        RuleCase{"R6ActiveSelectNotExact", ODA_SELECT, ODS_SELECTED | ODS_FOCUS, NO_BUTTON, 0, kId,
                 2, NO_BUTTON},
        RuleCase{"R6ActiveFocusLost", ODA_FOCUS, 0, kOther, 0, kId, 2, kOther},
        RuleCase{"R7SelectOffOfOther", ODA_SELECT, 0, NO_BUTTON, 0, kOther, -1, NO_BUTTON},
        RuleCase{"R7FocusLostOfOther", ODA_FOCUS, 0, kOther, 1, kOther, -1, kOther},
        RuleCase{"R7EntireFocusedOfOther", ODA_DRAWENTIRE, ODS_FOCUS, NO_BUTTON, 0, kOther, -1,
                 NO_BUTTON}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(BookPanelTest, FlipButtonPicturesFollowTheRules) {
  Surface surface(64, 60);
  const COLORREF up = RGB(0, 120, 0), down = RGB(120, 0, 0);
  struct Step {
    UINT action, state;
    int inside;
    COLORREF shown;
  };
  // Pressed and dragged off and back: down, up, down; released: the mode shows down.
  const Step steps[] = {
      {ODA_FOCUS, ODS_FOCUS | ODS_SELECTED, 1, down},
      {ODA_SELECT, ODS_SELECTED | ODS_FOCUS, 0, up},
      {ODA_SELECT, ODS_SELECTED | ODS_FOCUS, 1, down},
  };
  for (const Step& s : steps) {
    surface.Fill(RGB(1, 2, 3));
    g_BookScreen.m_bCommandInside = s.inside;
    DRAWITEMSTRUCT item = Item(IDM_FLIP, s.action, s.state, surface.dc());
    g_BookScreen.DrawItem(&item, IDM_FLIP);
    EXPECT_EQ(surface.At(10, 10), s.shown);
  }
  EXPECT_EQ(g_BookScreen.m_nCommandCandidate, IDM_FLIP);

  // The command has run: candidate cleared, mode active.
  g_BookScreen.m_nCommandCandidate = NO_BUTTON;
  g_BookScreen.SetActiveModeButton(IDM_FLIP);
  surface.Fill(RGB(1, 2, 3));
  DRAWITEMSTRUCT entire = Item(IDM_FLIP, ODA_DRAWENTIRE, 0, surface.dc());
  g_BookScreen.DrawItem(&entire, IDM_FLIP);
  EXPECT_EQ(surface.At(10, 10), down);
  // BM_SETSTATE TRUE is how the panel shows it up again.
  surface.Fill(RGB(1, 2, 3));
  DRAWITEMSTRUCT select = Item(IDM_FLIP, ODA_SELECT, ODS_SELECTED, surface.dc());
  g_BookScreen.DrawItem(&select, IDM_FLIP);
  EXPECT_EQ(surface.At(10, 10), up);
  // A picture that failed to load (the remove button's file is absent) draws nothing.
  surface.Fill(RGB(1, 2, 3));
  DRAWITEMSTRUCT remove = Item(IDM_REMOVE, ODA_DRAWENTIRE, 0, surface.dc());
  g_BookScreen.DrawItem(&remove, IDM_REMOVE);
  EXPECT_EQ(surface.At(10, 10), RGB(1, 2, 3));
}

TEST_F(BookPanelTest, PlainCommandsAreDownOnlyWhileSelected) {
  for (int id : {1001, 1002, 1003, 1006, 1007, 1008}) {
    CStateBitmap& picture = g_BookScreen.GetCommands().GetPicture(id - 1001);
    Surface surface(8, 8);
    DRAWITEMSTRUCT pressed = Item(id, ODA_SELECT, ODS_SELECTED, surface.dc());
    g_BookScreen.DrawItem(&pressed, id);
    EXPECT_EQ(picture.GetState(), 2) << id;
    DRAWITEMSTRUCT focus = Item(id, ODA_FOCUS, ODS_FOCUS, surface.dc());
    g_BookScreen.DrawItem(&focus, id);
    EXPECT_EQ(picture.GetState(), 0) << id;
  }
}

TEST_F(BookPanelTest, CurrentTabShowsDownAndOthersUp) {
  g_BookScreen.m_nCategory = 1012;
  for (int id = 1009; id <= 1016; ++id) {
    Surface surface(8, 8);
    DRAWITEMSTRUCT item = Item(id, ODA_DRAWENTIRE, 0, surface.dc());
    g_BookScreen.DrawItem(&item, id);
    EXPECT_EQ(g_BookScreen.GetTabs().GetPicture(id - 1009).GetState(), id == 1012 ? 2 : 0) << id;
  }
}

TEST_F(BookPanelTest, SlotsDrawTheCurrentSheetsPictureWithTheTrackedState) {
  Surface surface(60, 60);
  const COLORREF cells[] = {RGB(10, 10, 10), RGB(20, 20, 20), RGB(30, 30, 30), RGB(40, 40, 40)};
  for (int tracked : {1, 2, 3}) {
    DRAWITEMSTRUCT item = Item(IDM_SLOT_FIRST, ODA_DRAWENTIRE, 0, surface.dc());
    EXPECT_EQ(g_BookScreen.DrawSlot(&item, IDM_SLOT_FIRST, tracked), 1);
    EXPECT_EQ(surface.At(30, 30), cells[tracked]);
  }
  // The highlight from BM_SETSTATE TRUE resets a peeled slot to normal.
  DRAWITEMSTRUCT reset = Item(IDM_SLOT_FIRST, ODA_SELECT, ODS_SELECTED, surface.dc());
  g_BookScreen.DrawSlot(&reset, IDM_SLOT_FIRST, 3);
  EXPECT_EQ(surface.At(30, 30), cells[0]);

  // Category 3, slot 5 is picture 2 * 28 + 4.
  g_BookScreen.m_nCategory = 1011;
  DRAWITEMSTRUCT item = Item(1021, ODA_DRAWENTIRE, 0, surface.dc());
  g_BookScreen.DrawSlot(&item, 1021, 2);
  EXPECT_EQ(g_BookScreen.GetSlots().GetPicture(2 * 28 + 4).GetState(), 2);
}

// Only the sheet shown holds its slot pictures' sections; a sheet chosen again draws the same
// pixels, read from its files once more.
TEST_F(BookPanelTest, OnlyTheSheetShownKeepsItsSlotPictures) {
  const COLORREF second[] = {RGB(50, 0, 0), RGB(0, 60, 0), RGB(0, 0, 70), RGB(80, 80, 0)};
  s_dir->Write("data2\\b0201.dat",
               MakePicture(240, 60, [&](int x, int) { return second[x / 60]; }));
  CStateBitmap& first = g_BookScreen.GetSlots().GetPicture(0);
  CStateBitmap& other = g_BookScreen.GetSlots().GetPicture(28);
  // Read as at the start (the file was not there then); whatever an earlier case left shown,
  // the first sheet is up and the second parked, as after the start.
  other.Load(s_host);
  g_BookScreen.SelectCategory(s_host, 1010);
  g_BookScreen.SelectCategory(s_host, IDM_CATEGORY_FIRST);
  Surface surface(60, 60);
  DRAWITEMSTRUCT item = Item(IDM_SLOT_FIRST, ODA_DRAWENTIRE, 0, surface.dc());
  g_BookScreen.DrawSlot(&item, IDM_SLOT_FIRST, 0);
  EXPECT_EQ(surface.At(30, 30), RGB(10, 10, 10));
  EXPECT_FALSE(first.IsParked());
  EXPECT_TRUE(other.IsParked());
  EXPECT_EQ(other.GetBitmap(), nullptr);

  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(g_BookScreen.SelectCategory(s_host, 1010), 1);
    EXPECT_TRUE(first.IsParked());
    for (int tracked : {0, 1, 2}) {
      g_BookScreen.DrawSlot(&item, IDM_SLOT_FIRST, tracked);
      EXPECT_EQ(surface.At(30, 30), second[tracked]) << round << " " << tracked;
    }
    EXPECT_FALSE(other.IsParked());
    EXPECT_EQ(g_BookScreen.SelectCategory(s_host, IDM_CATEGORY_FIRST), 1);
    EXPECT_TRUE(other.IsParked());
    g_BookScreen.DrawSlot(&item, IDM_SLOT_FIRST, 2);
    EXPECT_EQ(surface.At(30, 30), RGB(30, 30, 30));
  }
  // Every picture of the six other sheets was parked or never loaded (their files are absent).
  for (int i = 2 * 28; i < 224; ++i)
    EXPECT_EQ(g_BookScreen.GetSlots().GetPicture(i).GetBitmap(), nullptr) << i;
}

TEST_F(BookPanelTest, SelectingTheCurrentCategoryOnlySounds) {
  g_BookScreen.m_nPressedSlot = 1020;
  EXPECT_EQ(g_BookScreen.SelectCategory(s_host, IDM_CATEGORY_FIRST), 1);
  EXPECT_EQ(s_link.sounds, std::vector<int>{SOUND_SELECT});
  EXPECT_EQ(g_BookScreen.m_nCategory, IDM_CATEGORY_FIRST);
  EXPECT_EQ(g_BookScreen.m_nPressedSlot, 1020);
}

TEST_F(BookPanelTest, ChangingTheCategoryRedrawsEverySlotNormal) {
  g_BookScreen.m_nPressedSlot = 1020;
  // Every slot shows peeled on the old sheet before the change.
  for (int i = 0; i < 28; ++i) {
    Surface s(8, 8);
    g_BookScreen.GetSlots().DrawButton(s.dc(), 3, i, nullptr);
  }
  EXPECT_EQ(g_BookScreen.SelectCategory(s_host, 1014), 1);
  EXPECT_EQ(g_BookScreen.m_nCategory, 1014);
  EXPECT_EQ(g_BookScreen.m_nPressedSlot, NO_BUTTON);
  EXPECT_EQ(s_link.sounds, std::vector<int>{SOUND_SELECT});
  // Each slot was redrawn from the new sheet and ended at its normal picture.
  for (int i = 0; i < 28; ++i)
    EXPECT_EQ(g_BookScreen.GetSlots().GetPicture(5 * 28 + i).GetState(), 0) << i;
}

TEST_F(BookPanelTest, PeelingTakesTheStickerOfTheSheetAndSlot) {
  g_nShowNewStickerHint = 0;
  g_BookScreen.m_nCategory = 1010;
  g_BookScreen.SetActiveModeButton(IDM_REMOVE);
  // The first slot still shows peeled from the click before.
  g_BookScreen.m_nPressedSlot = 1017;
  Surface surface(8, 8);
  g_BookScreen.GetSlots().DrawButton(surface.dc(), 3, 28, nullptr);
  s_link.spriteCount = 103;
  EXPECT_EQ(g_BookScreen.PeelSticker(s_host, 1030), 1);
  EXPECT_EQ(s_link.peeled, std::vector<int>{28 + 13});
  EXPECT_EQ(s_link.sounds, std::vector<int>{SOUND_PEEL});
  EXPECT_EQ(g_BookScreen.m_nPressedSlot, 1030);
  EXPECT_EQ(g_BookScreen.GetSlots().GetPicture(28).GetState(), 0);
  // The remove mode ended and its button shows up.
  EXPECT_EQ(g_BookScreen.m_nActiveMode, NO_BUTTON);
  EXPECT_EQ(g_BookScreen.GetCommands().GetPicture(IDM_REMOVE - IDM_QUIT).GetState(), 0);
}

// The sticker starts under the mouse, in the scene's own coordinates, before the mouse moves.
TEST_F(BookPanelTest, PeelingStartsTheStickerWhereTheMouseIsOverTheScene) {
  g_nShowNewStickerHint = 0;
  HWND scene = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 70, 20, 400, 300, s_host,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(scene, nullptr);
  s_link.sceneWindow = scene;
  const POINT mouse[] = {{370, 120}, {90, 260}};
  for (const POINT& at : mouse) {
    ASSERT_TRUE(SetCursorPos(at.x, at.y));
    POINT check;
    ASSERT_TRUE(GetCursorPos(&check));
    ASSERT_EQ(check.x, at.x);
    ASSERT_EQ(check.y, at.y);
    POINT inScene = at;
    ScreenToClient(scene, &inScene);
    g_BookScreen.PeelSticker(s_host, 1017);
    EXPECT_EQ(s_link.peeledOn, scene);
    EXPECT_EQ(s_link.peeledAt.x, inScene.x) << at.x << "," << at.y;
    EXPECT_EQ(s_link.peeledAt.y, inScene.y) << at.x << "," << at.y;
  }
  s_link.sceneWindow = nullptr;
  DestroyWindow(scene);
}

TEST_F(BookPanelTest, AtTheSpriteLimitTheNoMoreDialogReplacesThePeel) {
  BindDialogTemplates();
  s_link.spriteCount = MAX_SPRITES;
  // The click was released over the slot: it shows peeled when the command arrives.
  Surface surface(8, 8);
  g_BookScreen.GetSlots().DrawButton(surface.dc(), 3, 13, nullptr);
  g_hDismissed = nullptr;
  SetTimer(nullptr, 0, 20, DismissTimer);
  EXPECT_EQ(g_BookScreen.PeelSticker(s_host, 1030), 1);
  EXPECT_NE(g_hDismissed, nullptr);
  EXPECT_TRUE(s_link.peeled.empty());
  EXPECT_TRUE(s_link.sounds.empty());
  EXPECT_EQ(g_BookScreen.m_nPressedSlot, NO_BUTTON);
  EXPECT_EQ(g_BookScreen.GetSlots().GetPicture(13).GetState(), 0);
}

TEST_F(BookPanelTest, TheNewStickerHintShowsOnceAndIsSaved) {
  BindDialogTemplates();
  g_strOptionsPath = s_dir->path() + "\\options2.dta";
  g_nShowNewStickerHint = 1;
  g_hDismissed = nullptr;
  SetTimer(nullptr, 0, 20, DismissTimer);
  g_BookScreen.PeelSticker(s_host, 1017);
  EXPECT_NE(g_hDismissed, nullptr);
  EXPECT_EQ(g_nShowNewStickerHint, 0);
  // The options file holds the text, the version and the flags flip, remove, new sticker, move.
  std::ifstream options(g_strOptionsPath, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(options)),
                                std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 32u);
  EXPECT_EQ(std::string(bytes.data() + 4, 8), "STKROPTN");
  EXPECT_EQ(std::vector<char>(bytes.begin() + 24, bytes.begin() + 28), std::vector<char>(4, 0));
  EXPECT_EQ(s_link.peeled, std::vector<int>{0});

  // The second peel shows nothing.
  g_hDismissed = nullptr;
  g_BookScreen.PeelSticker(s_host, 1018);
  EXPECT_EQ(g_hDismissed, nullptr);
  EXPECT_EQ(s_link.peeled, (std::vector<int>{0, 1}));
}

// The WM_COMMAND IDs waiting for the host, taken off its queue.
std::vector<int> PostedCommands(HWND host) {
  std::vector<int> ids;
  MSG msg;
  while (PeekMessageA(&msg, host, WM_COMMAND, WM_COMMAND, PM_REMOVE))
    ids.push_back(LOWORD(msg.wParam));
  return ids;
}

bool ShowsPushed(int id) {
  return (SendMessage(g_BookScreen.GetCommandWindow(id), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
}

// The picture state a command button was last drawn with.
int DrawnState(int id) { return g_BookScreen.GetCommands().GetPicture(id - IDM_QUIT).GetState(); }

// Runs the thread's messages, as the message loop would, until the press flash is over.
void RunUntilTheFlashEnds() {
  MSG msg;
  while (g_BookScreen.GetFlashingButton() != NO_BUTTON && GetMessageA(&msg, nullptr, 0, 0)) {
    DispatchMessageA(&msg);
  }
}

TEST_F(BookPanelTest, KeyPressesFlashTheButtonWhileTheirCommandsRun) {
  const struct {
    const char* name;
    std::vector<int> presses;
    int down;                             // the one button drawn down once the presses are made
    std::vector<int> atOnce, afterFlash;  // the commands posted, in order
  } cases[] = {
      {"a page", {IDM_NEXTPAGE}, IDM_NEXTPAGE, {IDM_NEXTPAGE}, {}},
      {"the same key again before the flash ends",
       {IDM_NEXTPAGE, IDM_NEXTPAGE},
       IDM_NEXTPAGE,
       {IDM_NEXTPAGE, IDM_NEXTPAGE},
       {}},
      {"another key: the first button comes up",
       {IDM_PREVPAGE, IDM_NEXTPAGE},
       IDM_NEXTPAGE,
       {IDM_PREVPAGE, IDM_NEXTPAGE},
       {}},
      {"a window over the book opens after the flash", {IDM_INFO}, IDM_INFO, {}, {IDM_INFO}},
      {"a key ends the flash before it, in order",
       {IDM_CLEAR, IDM_INFO, IDM_QUIT},
       IDM_QUIT,
       {IDM_CLEAR, IDM_INFO},
       {IDM_QUIT}},
      {"print, then a page",
       {IDM_PRINT, IDM_PREVPAGE},
       IDM_PREVPAGE,
       {IDM_PRINT, IDM_PREVPAGE},
       {}},
  };
  for (const auto& c : cases) {
    PostedCommands(s_host);
    for (int id : c.presses) g_BookScreen.PressButton(s_host, id);
    // The last key's button still shows down: nothing held the thread for the flash.
    EXPECT_EQ(PostedCommands(s_host), c.atOnce) << c.name;
    EXPECT_EQ(g_BookScreen.GetFlashingButton(), c.down) << c.name;
    for (int id : c.presses) {
      EXPECT_EQ(DrawnState(id), id == c.down ? 2 : 0) << c.name << " " << id;
      EXPECT_EQ(ShowsPushed(id), id == c.down) << c.name << " " << id;
    }

    // The main window's timer ends the flash: the button is drawn up again.
    RunUntilTheFlashEnds();
    for (int id : c.presses) {
      EXPECT_EQ(DrawnState(id), 0) << c.name << " " << id;
      EXPECT_FALSE(ShowsPushed(id)) << c.name << " " << id;
    }
    EXPECT_EQ(PostedCommands(s_host), c.afterFlash) << c.name;
  }
}

TEST_F(BookPanelTest, AModeKeyArmsItsButtonAtOnceAndPostsItsCommand) {
  PostedCommands(s_host);
  // Choosing the remove mode while flip is active shows flip up again and remove down.
  g_BookScreen.SetActiveModeButton(IDM_FLIP);
  g_BookScreen.PressModeButton(s_host, IDM_REMOVE);
  EXPECT_EQ(g_BookScreen.m_nActiveMode, IDM_REMOVE);
  EXPECT_EQ(PostedCommands(s_host), std::vector<int>{IDM_REMOVE});
  EXPECT_EQ(g_BookScreen.GetCommands().GetPicture(IDM_FLIP - IDM_QUIT).GetState(), 0);
  Surface surface(8, 8);
  DRAWITEMSTRUCT item = Item(IDM_REMOVE, ODA_DRAWENTIRE, 0, surface.dc());
  g_BookScreen.DrawItem(&item, IDM_REMOVE);
  EXPECT_EQ(g_BookScreen.GetCommands().GetPicture(IDM_REMOVE - IDM_QUIT).GetState(), 2);
}

// The first choice of a mode shows its hint before the mode is set. A click left the button
// focused; the dialog takes the focus and the button is redrawn while no mode is active yet.
// Once the mode is set the button must still show down. Both ways in: a click, and a key.
class ModeAfterHint : public BookPanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(ModeAfterHint, TheModeButtonShowsDownOnceTheHintIsClosed) {
  const bool byClick = GetParam() == 0;
  BindDialogTemplates();
  HWND flip = g_BookScreen.GetCommandWindow(IDM_FLIP);
  CStateBitmap& picture = g_BookScreen.GetCommands().GetPicture(IDM_FLIP - IDM_QUIT);
  if (byClick) {
    // Pressed and released over the button: it keeps the focus and shows down.
    SendMessage(flip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessage(flip, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_EQ(GetFocus(), flip);
  } else {
    SetFocus(s_host);
    g_BookScreen.PressModeButton(s_host, IDM_FLIP);
    PostedCommands(s_host);
  }
  UpdateWindow(flip);
  ASSERT_EQ(picture.GetState(), 2);

  // The mode command, in its order: candidate cleared, hint shown, slot released, mode set.
  g_BookScreen.m_nCommandCandidate = NO_BUTTON;
  g_hDismissed = nullptr;
  SetTimer(nullptr, 0, 20, DismissTimer);
  ShowBitmapDialog(s_host, DIALOG_SMALL, BitmapDialogProc, "FlipStkrDialogBkg");
  ASSERT_NE(g_hDismissed, nullptr);
  g_BookScreen.ReleasePressedSlot();
  g_BookScreen.SetActiveModeButton(IDM_FLIP);
  SetFocus(s_host);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  UpdateWindow(flip);
  EXPECT_EQ(picture.GetState(), 2);
  EXPECT_EQ(picture.GetCell(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, ModeAfterHint, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 0 ? "Click" : "Key");
                         });

// A mode button or a tab pressed with the mouse and dragged off and back, on the real button
// windows: down while the mouse is over it, up while it is off, and released off it no
// command and up. The current tab stays down.
struct DragCase {
  const char* name;
  int id;
};

class PressAndDragOff : public BookPanelTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PressAndDragOff, ShowsUpWhileOffAndSendsNoCommand) {
  const int id = GetParam().id;
  const bool tab = id >= IDM_CATEGORY_FIRST;
  HWND button = GetDlgItem(s_host, id);
  CStateBitmap& picture = tab ? g_BookScreen.GetTabs().GetPicture(id - IDM_CATEGORY_FIRST)
                              : g_BookScreen.GetCommands().GetPicture(id - IDM_QUIT);
  g_aClicked.clear();
  SetFocus(s_host);
  const auto shown = [&]() {
    UpdateWindow(button);
    return picture.GetState();
  };
  SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(shown(), 2);
  SendMessage(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 5));
  EXPECT_EQ(shown(), 0);
  SendMessage(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(6, 6));
  EXPECT_EQ(shown(), 2);
  SendMessage(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 100));
  EXPECT_EQ(shown(), 0);
  SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 100));
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_EQ(shown(), 0);
  EXPECT_TRUE(g_aClicked.empty());
  SetFocus(s_host);
  EXPECT_EQ(shown(), 0);

  if (tab) {
    HWND current = g_BookScreen.GetTabWindow(g_BookScreen.m_nCategory);
    InvalidateRect(current, nullptr, FALSE);
    UpdateWindow(current);
    EXPECT_EQ(
        g_BookScreen.GetTabs().GetPicture(g_BookScreen.m_nCategory - IDM_CATEGORY_FIRST).GetState(),
        2);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressAndDragOff,
                         ::testing::Values(DragCase{"FlipButton", IDM_FLIP}, DragCase{"Tab", 1012}),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(BookPanelTest, ReleasingThePressedSlotShowsItNormalAgain) {
  CStateBitmap& picture = g_BookScreen.GetSlots().GetPicture(5);
  Surface surface(8, 8);
  g_BookScreen.GetSlots().DrawButton(surface.dc(), 3, 5, nullptr);
  ASSERT_EQ(picture.GetState(), 3);
  g_BookScreen.m_nPressedSlot = IDM_SLOT_FIRST + 5;
  g_BookScreen.ReleasePressedSlot();
  EXPECT_EQ(g_BookScreen.m_nPressedSlot, NO_BUTTON);
  EXPECT_EQ(picture.GetState(), 0);
}

TEST_F(BookPanelTest, ARepaintStillWaitingWhenTheStickerIsPutDownLeavesTheSlotNormal) {
  g_nShowNewStickerHint = 0;
  HWND slot = g_BookScreen.GetSlotWindow(IDM_SLOT_FIRST);
  CStateBitmap& picture = g_BookScreen.GetSlots().GetPicture(0);
  ClickAndPeelFirstSlot();
  ASSERT_EQ(picture.GetState(), 3);
  // A repaint of the slot (it lost the focus to the main window at the peel) that the message
  // loop has not come to before the sticker is put down.
  InvalidateRect(slot, nullptr, FALSE);
  g_BookScreen.ReleasePressedSlot();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  UpdateWindow(slot);
  EXPECT_EQ(picture.GetState(), 0);
  EXPECT_EQ(picture.GetCell(), 0);
}

TEST_F(BookPanelTest, ASlotRepaintedAfterItsStickerIsPutDownStaysNormal) {
  // A window over the slots goes away after the drop: the slot paints itself whole again.
  g_nShowNewStickerHint = 0;
  HWND slot = g_BookScreen.GetSlotWindow(IDM_SLOT_FIRST);
  CStateBitmap& picture = g_BookScreen.GetSlots().GetPicture(0);
  ClickAndPeelFirstSlot();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  ASSERT_EQ(picture.GetState(), 3);
  g_BookScreen.ReleasePressedSlot();
  InvalidateRect(slot, nullptr, FALSE);
  UpdateWindow(slot);
  EXPECT_EQ(picture.GetState(), 0);
  EXPECT_EQ(picture.GetCell(), 0);
}

TEST_F(BookPanelTest, PaintsTheFrameAroundTheSceneAndThePageLabelOfTheScene) {
  // Bands: top cell red, bottom cell green; sides: left blue, right yellow; label cell i grey i.
  s_dir->Write("data2\\m0006.dat", MakePicture(1024, 180, [](int, int y) {
                 return y < 90 ? RGB(200, 0, 0) : RGB(0, 200, 0);
               }));
  s_dir->Write("data2\\m0003.dat", MakePicture(180, 588, [](int x, int) {
                 return x < 90 ? RGB(0, 0, 200) : RGB(200, 200, 0);
               }));
  s_dir->Write("data2\\b0017.dat",
               MakePicture(196, 1040, [](int, int y) { return RGB(y / 40, y / 40, 100); }));
  g_BookScreen.LoadBitmaps(s_host);
  s_link.sceneIndex = 2;
  Surface surface(1024, 768, RGB(9, 9, 9));
  g_BookScreen.Paint(surface.dc());
  EXPECT_EQ(s_link.redraws, 1);
  EXPECT_EQ(surface.At(0, 0), RGB(200, 0, 0));
  EXPECT_EQ(surface.At(1023, 89), RGB(200, 0, 0));
  EXPECT_EQ(surface.At(0, 678), RGB(0, 200, 0));
  EXPECT_EQ(surface.At(1023, 767), RGB(0, 200, 0));
  EXPECT_EQ(surface.At(0, 90), RGB(0, 0, 200));
  EXPECT_EQ(surface.At(89, 677), RGB(0, 0, 200));
  EXPECT_EQ(surface.At(934, 90), RGB(200, 200, 0));
  EXPECT_EQ(surface.At(1023, 677), RGB(200, 200, 0));
  // The scene window's rectangle stays untouched.
  EXPECT_EQ(surface.At(90, 90), RGB(9, 9, 9));
  EXPECT_EQ(surface.At(933, 677), RGB(9, 9, 9));
  // Scene 2's label: cell (0, 80, 196, 40) at (414, 705).
  EXPECT_EQ(surface.At(414, 705), RGB(2, 2, 100));
  EXPECT_EQ(surface.At(414 + 195, 705 + 39), RGB(2, 2, 100));
}

}  // namespace
