// The program's window role confines and places the cursor from the scene window's real place
// on the screen, wherever its parent window sits.
#include "shell/ProgramRoles.h"

#include <gtest/gtest.h>

namespace {

class ProgramWindowCalls : public ::testing::Test {
 protected:
  ProgramWindowCalls() {
    parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 50, 500, 400, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 30, 40, 300, 200, parent,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~ProgramWindowCalls() override {
    ClipCursor(nullptr);
    DestroyWindow(parent);
  }
  HWND parent = nullptr;
  HWND child = nullptr;
};

TEST_F(ProgramWindowCalls, ConfinesTheCursorToTheWindowWhereItReallyIs) {
  ASSERT_NE(nullptr, child);
  CWindowServices& host = ProgramWindow();
  host.ConfineCursor(child);
  RECT clip;
  ASSERT_TRUE(GetClipCursor(&clip));
  const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  if (wine) {
    // The corner of the confinement before (none: the screen's) stays; the window's left and
    // top edges are kept by the points its messages are taken at.
    EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), clip.left);
    EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), clip.top);
    const POINT kept = GetProgramCursorConfinement().ClientPoint(MAKELPARAM(-20, 100));
    EXPECT_EQ(0, kept.x);
    EXPECT_EQ(100, kept.y);
    POINT back;
    ASSERT_TRUE(GetCursorPos(&back));
    EXPECT_EQ(130, back.x);
    EXPECT_EQ(190, back.y);
  } else {
    EXPECT_EQ(130, clip.left);
    EXPECT_EQ(90, clip.top);
  }
  EXPECT_EQ(430, clip.right);
  EXPECT_EQ(290, clip.bottom);

  host.SetCursorToClientPoint(child, 0, 100);
  POINT at;
  ASSERT_TRUE(GetCursorPos(&at));
  EXPECT_EQ(130, at.x);
  EXPECT_EQ(190, at.y);

  host.FreeCursor();
  ASSERT_TRUE(GetClipCursor(&clip));
  // Free again: the whole screen.
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), clip.left);
  EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), clip.top);
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN), clip.right);
  EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN),
            clip.bottom);
}

}  // namespace
