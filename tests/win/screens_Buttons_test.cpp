// The bitmap buttons' procedures on real button windows: the slots' tracked mouse state and
// leave reports, the inside flag of a pressed command button or tab, the arrow cursor, clicks
// that reach the parent only when released over the button, and detaching.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/ScreensFixtures.h"
#include "screens/BookScreen.h"
#include "screens/PanelButtons.h"
#include "screens/StickerSlotButton.h"
#include "resources/Assets.h"
#include "screens/CursorManager.h"

using namespace screens_test;

namespace {

// Drives real button windows with mouse messages and watches three results: the state kept in the
// button objects, the clicks that reach the parent, and the states the slots are drawn with. One
// host window serves the whole suite; HostProc logs clicks and hands slot draws back to the slot,
// from where they reach the recording screen set as the current one. Since the windows and button
// objects are shared, SetUp clears the logs, the slots' state and the mouse capture before each
// test. Messages are sent directly, and Pump or Repaint then lets queued work and paints happen
// before the checks.
std::vector<int> g_aClicks;
std::vector<int> g_aSlotDraws;  // tracked states the slots drew with

LRESULT CALLBACK HostProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The low word of wParam is the control's id and the high word the notification, so other
      // notifications are dropped here.
      if (HIWORD(wParam) == BN_CLICKED) g_aClicks.push_back(LOWORD(wParam));
      return 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (wParam >= IDM_SLOT_FIRST) {
        // Windows asks the parent to draw an owner-drawn button. For slots the request goes back
        // to the button, whose own object knows the tracked state to draw with; the other buttons
        // are drawn by the book screen.
        SendMessage(item->hwndItem, WM_DRAWITEM, wParam, lParam);
      } else {
        g_BookScreen.DrawItem(item, static_cast<int>(wParam));
      }
      return 1;
    }
    default: return DefWindowProcA(wnd, message, wParam, lParam);
  }
}

// Records the tracked state of each slot draw, and draws nothing.
class RecordingScreen : public CScreen {
 public:
  void LoadBitmaps(HWND) override {}
  void Paint(HDC) override {}
  void Activate(HWND) override {}
  void Deactivate() override {}
  void DrawItem(const DRAWITEMSTRUCT*, int) override {}
  int DrawSlot(const DRAWITEMSTRUCT*, int, int trackedState) override {
    g_aSlotDraws.push_back(trackedState);
    return 1;
  }
  void ReleasePressedSlot() override {}
};
RecordingScreen g_RecordingScreen;

LPARAM At(int x, int y) {
  // Each coordinate is cut to its own 16 bits, as in a real mouse message, so a negative one stays
  // within its half: At(-1, 10) is 0x000AFFFF.
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)),
                    static_cast<WORD>(static_cast<short>(y)));
}

class ButtonProcTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_host = CreateHostWindow("ScreensButtonHost", HostProc);
    g_BookScreen.Activate(s_host);
  }
  static void TearDownTestSuite() { DestroyWindow(s_host); }
  void SetUp() override {
    ASSERT_NE(s_host, nullptr);
    // The recorder takes the current screen's place after the book screen was activated, so slot
    // draws are logged instead of painted.
    g_pCurrentScreen = &g_RecordingScreen;
    g_aClicks.clear();
    g_aSlotDraws.clear();
    for (CStickerSlotButton& slot : g_aStickerSlotButtons) {
      slot.m_nState = 0;
      slot.m_bTracking = 0;
    }
    // A test that fails between press and release may leave a button holding the mouse; this frees
    // it for the next one.
    ReleaseCapture();
  }
  void TearDown() override { g_pCurrentScreen = nullptr; }

  static HWND Button(int id) { return GetDlgItem(s_host, id); }
  static void Pump() {
    // Handles what is queued, paints included, and returns once the queue is empty instead of
    // waiting for more.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  // Paints pending invalid areas now, so that each redraw shows up as a draw.
  static void Repaint(HWND wnd) { UpdateWindow(wnd); }

  static HWND s_host;
};
HWND ButtonProcTest::s_host = nullptr;

TEST_F(ButtonProcTest, EveryButtonIsAttachedToItsKindsObject) {
  // Ids and array positions run in step, so tab i has the id IDM_CATEGORY_FIRST + i and the object
  // g_aCategoryTabs[i].
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(g_CommandButtonRegistry.Find(Button(IDM_QUIT + i)), &g_aCommandButtons[i]);
    EXPECT_EQ(g_CategoryTabRegistry.Find(Button(IDM_CATEGORY_FIRST + i)), &g_aCategoryTabs[i]);
    EXPECT_EQ(GetWindowLongPtr(Button(IDM_QUIT + i), GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(&CCommandButton::WndProc));
  }
  for (int i = 0; i < 28; ++i) {
    EXPECT_EQ(g_StickerSlotRegistry.Find(Button(IDM_SLOT_FIRST + i)), &g_aStickerSlotButtons[i]);
    EXPECT_EQ(g_aStickerSlotButtons[i].m_hWnd, Button(IDM_SLOT_FIRST + i));
    // The saved procedure is what unhandled messages are passed on to, so each attached slot needs
    // one.
    EXPECT_NE(g_aStickerSlotButtons[i].m_pOldWndProc, nullptr);
  }
}

TEST_F(ButtonProcTest, HoverIsShownOnceUntilTheMouseLeaves) {
  HWND slot = Button(1020);
  // Slot ids start at 1017, so the button 1020 belongs to the object at index 3.
  CStickerSlotButton& object = g_aStickerSlotButtons[3];
  SendMessage(slot, WM_MOUSEMOVE, 0, At(10, 10));
  Repaint(slot);
  EXPECT_EQ(object.m_nState, 1);
  EXPECT_NE(object.m_bTracking, 0);
  EXPECT_EQ(g_aSlotDraws, std::vector<int>{1});

  // Further moves inside neither ask for another leave report nor redraw.
  SendMessage(slot, WM_MOUSEMOVE, 0, At(30, 40));
  SendMessage(slot, WM_MOUSEMOVE, 0, At(60, 60));
  Repaint(slot);
  EXPECT_EQ(g_aSlotDraws, std::vector<int>{1});

  // The leave report is sent by hand, so the test does not depend on where the real mouse pointer
  // is.
  SendMessage(slot, WM_MOUSELEAVE, 0, 0);
  Repaint(slot);
  EXPECT_EQ(object.m_nState, 0);
  EXPECT_EQ(object.m_bTracking, 0);
  EXPECT_EQ(g_aSlotDraws, (std::vector<int>{1, 0}));
}

TEST_F(ButtonProcTest, MovingPastTheBoxIsALeave) {
  HWND slot = Button(1017);
  CStickerSlotButton& object = g_aStickerSlotButtons[0];
  // Each point breaks a single bound: right, bottom, left, then top. The move to 5, 5 first brings
  // the state back to 1, so every round tests a new leave.
  for (LPARAM outside : {At(61, 10), At(10, 61), At(-1, 10), At(10, -5)}) {
    SendMessage(slot, WM_MOUSEMOVE, 0, At(5, 5));
    EXPECT_EQ(object.m_nState, 1);
    SendMessage(slot, WM_MOUSEMOVE, 0, outside);
    EXPECT_EQ(object.m_nState, 0);
    EXPECT_EQ(object.m_bTracking, 0);
  }
}

TEST_F(ButtonProcTest, ReleaseOverTheSlotPeelsAndClicks) {
  HWND slot = Button(1030);
  CStickerSlotButton& object = g_aStickerSlotButtons[13];
  // Only this slot's draws from here on: the other slots' first paints are done.
  Pump();
  g_aSlotDraws.clear();
  SendMessage(slot, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
  EXPECT_EQ(object.m_nState, 2);
  // Holding the capture makes the release arrive at this button even when the mouse has moved off
  // it.
  EXPECT_EQ(GetCapture(), slot);
  SendMessage(slot, WM_LBUTTONUP, 0, At(20, 20));
  Pump();
  EXPECT_EQ(object.m_nState, 3);
  EXPECT_EQ(g_aClicks, std::vector<int>{1030});
  // The press drew the pressed cell, the release the peeled one.
  ASSERT_FALSE(g_aSlotDraws.empty());
  // Looked for anywhere in the list, because the number of paints between press and release is not
  // fixed; only the last draw is.
  EXPECT_NE(std::find(g_aSlotDraws.begin(), g_aSlotDraws.end(), 2), g_aSlotDraws.end());
  EXPECT_EQ(g_aSlotDraws.back(), 3);
}

TEST_F(ButtonProcTest, DraggingOffTheSlotBeforeReleasingSendsNoCommand) {
  HWND slot = Button(1031);
  CStickerSlotButton& object = g_aStickerSlotButtons[14];
  // Only this slot's draws from here on: the other slots' first paints are done.
  Pump();
  g_aSlotDraws.clear();
  SendMessage(slot, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
  // The move off the slot with the button held has to undo the pressed look, so that the release
  // finds nothing to click and the state ends at 0, not at 3.
  SendMessage(slot, WM_MOUSEMOVE, MK_LBUTTON, At(-30, 20));
  SendMessage(slot, WM_LBUTTONUP, 0, At(-30, 20));
  Pump();
  EXPECT_EQ(object.m_nState, 0);
  EXPECT_TRUE(g_aClicks.empty());
  ASSERT_FALSE(g_aSlotDraws.empty());
  EXPECT_EQ(g_aSlotDraws.back(), 0);
}

struct InsideCase {
  int id;
  int x, y;
  WPARAM keys;
  int inside;  // the flag after the move, starting from 1
};

class InsideFlag : public ButtonProcTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(InsideFlag, FollowsTheMouseOnlyWhileTheLeftButtonIsHeld) {
  const InsideCase& c = GetParam();
  const bool tab = c.id >= IDM_CATEGORY_FIRST;
  // A reference, so the checks read the book screen's flag afresh after each message.
  int& flag = tab ? g_BookScreen.m_bTabInside : g_BookScreen.m_bCommandInside;
  // Cleared first, so the 1 expected after the press must come from the press itself.
  flag = 0;
  HWND button = Button(c.id);
  SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_EQ(flag, 1);
  // With keys at 0 the left button counts as not held, and the flag keeps its 1 even for a point
  // far outside, such as 200, 10.
  SendMessage(button, WM_MOUSEMOVE, c.keys, At(c.x, c.y));
  EXPECT_EQ(flag, c.inside) << c.x << "," << c.y;
  // Released outside both kinds of button, so the press ends without a command whatever the flag
  // was.
  SendMessage(button, WM_LBUTTONUP, 0, At(200, 200));
  Pump();
  EXPECT_TRUE(g_aClicks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, InsideFlag,
    ::testing::Values(
        // The command box reaches 64 x 60 inclusive although the button is 64 wide.
        InsideCase{IDM_FLIP, 64, 60, MK_LBUTTON, 1}, InsideCase{IDM_FLIP, 65, 10, MK_LBUTTON, 0},
        InsideCase{IDM_FLIP, 10, 61, MK_LBUTTON, 0}, InsideCase{IDM_FLIP, -1, 10, MK_LBUTTON, 0},
        InsideCase{IDM_FLIP, 200, 10, 0, 1}, InsideCase{IDM_QUIT, 0, 0, MK_LBUTTON, 1},
        InsideCase{1012, 60, 65, MK_LBUTTON, 1}, InsideCase{1012, 61, 65, MK_LBUTTON, 0},
        InsideCase{1012, 60, 66, MK_LBUTTON, 0}, InsideCase{1012, 10, -3, MK_LBUTTON, 0},
        InsideCase{1012, 500, 500, 0, 1}),
    [](const ::testing::TestParamInfo<InsideCase>& info) {
      const InsideCase& c = info.param;
      // Test names cannot hold a minus sign, so negatives are written with m: the case 1012 at 10,
      // -3 with the button held becomes 1012_10_m3_held.
      return std::to_string(c.id) + "_" +
             (c.x < 0 ? "m" + std::to_string(-c.x) : std::to_string(c.x)) + "_" +
             (c.y < 0 ? "m" + std::to_string(-c.y) : std::to_string(c.y)) +
             (c.keys ? "_held" : "_free");
    });

TEST_F(ButtonProcTest, EveryButtonShowsTheArrowWhateverTheMode) {
  // Two system cursors that differ from each other are put in the table, so the test can tell
  // which entry a button used.
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_CROSS);
  const HCURSOR other = LoadCursorA(nullptr, IDC_IBEAM);
  g_CursorManager.m_ahCursor[CURSOR_ARROW] = arrow;
  g_CursorManager.m_ahCursor[CURSOR_FLIP] = other;
  g_CursorManager.m_nMode = CURSOR_FLIP;
  for (int id : {IDM_QUIT, IDM_FLIP, 1009, 1016, 1017, 1044}) {
    // Starts each round from the wrong cursor, so a result left over from the button before cannot
    // pass.
    SetCursor(other);
    EXPECT_EQ(SendMessage(Button(id), WM_SETCURSOR, reinterpret_cast<WPARAM>(Button(id)),
                          MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              0);
    EXPECT_EQ(GetCursor(), arrow) << id;
  }
  // The cursor manager is shared by the whole program, so the mode is put back for the tests that
  // follow.
  g_CursorManager.m_nMode = CURSOR_ARROW;
}

TEST_F(ButtonProcTest, DetachingRestoresTheButtonsOwnProcedure) {
  CCommandButton extra;
  HWND wnd = CreateWindowExA(0, "button", "", WS_CHILD | BS_OWNERDRAW, 0, 0, 10, 10, s_host,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
  const LONG_PTR before = GetWindowLongPtr(wnd, GWLP_WNDPROC);
  EXPECT_EQ(extra.SubclassWindow(wnd), 1);
  EXPECT_EQ(g_CommandButtonRegistry.Find(wnd), &extra);
  EXPECT_NE(GetWindowLongPtr(wnd, GWLP_WNDPROC), before);
  // Passing null detaches: the window gets its former procedure back, the registry forgets it and
  // both members are cleared. It is done while the window still exists and before extra goes out
  // of scope.
  EXPECT_EQ(extra.SubclassWindow(nullptr), 1);
  EXPECT_EQ(GetWindowLongPtr(wnd, GWLP_WNDPROC), before);
  EXPECT_EQ(g_CommandButtonRegistry.Find(wnd), nullptr);
  EXPECT_EQ(extra.m_hWnd, nullptr);
  EXPECT_EQ(extra.m_pOldWndProc, nullptr);
  DestroyWindow(wnd);
}

// Answers the next message box of this thread with OK, keeping its caption.
std::string g_strBoxCaption;
// The box blocks its caller in a message loop of its own, so a timer ticking inside that loop is
// what closes it. Ticks that find no visible box change nothing and the next one tries again.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR id, DWORD) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND wnd, LPARAM) -> BOOL {
        char name[32];
        GetClassNameA(wnd, name, sizeof name);
        if (std::string(name) != "#32770" || !IsWindowVisible(wnd)) return TRUE;
        char caption[128];
        GetWindowTextA(wnd, caption, sizeof caption);
        g_strBoxCaption = caption;
        // Posted, so the answer is handled by the box's own loop after this callback has returned.
        PostMessage(wnd, WM_COMMAND, IDOK, 0);
        return FALSE;
      },
      0);
  // A caption that is no longer empty is the sign that the box was answered.
  if (!g_strBoxCaption.empty()) KillTimer(nullptr, id);
}

TEST_F(ButtonProcTest, AMissingSavedProcedureIsReportedAndTheMessageAnsweredWithZero) {
  CStickerSlotButton detached;
  // A caption left from earlier would make the first tick stop the timer, perhaps before the box
  // is on screen, and the box would then wait for a user.
  g_strBoxCaption.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerBox);
  // This object was never attached to a window, so it has no saved procedure to call. The call
  // returns only after the timer has answered the box.
  EXPECT_EQ(detached.CallOldWndProc(WM_USER, 1, 2), 0);
  KillTimer(nullptr, timer);
  EXPECT_EQ(g_strBoxCaption, "ASSERTION FAILURE: Value tested to 0");
}

}  // namespace
