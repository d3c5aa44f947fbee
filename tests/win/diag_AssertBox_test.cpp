// The assertion box: its caption and text, OK returning to the caller, Cancel destroying the
// main window. A helper thread answers the box the way a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "diag/Diagnostics.h"

namespace {

struct Seen {
  std::string caption;
  std::string text;
};

struct FindBox {
  HWND box = nullptr;
};

// Returning FALSE ends the enumeration at the first match. "#32770" is the system's dialog class,
// which message boxes use too, and the process check keeps out dialogs of other programs.
BOOL CALLBACK FindOurBox(HWND hwnd, LPARAM lParam) {
  char cls[32] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == GetCurrentProcessId() && std::string(cls) == "#32770" && IsWindowVisible(hwnd)) {
    reinterpret_cast<FindBox*>(lParam)->box = hwnd;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectText(HWND child, LPARAM lParam) {
  char cls[32] = {};
  GetClassNameA(child, cls, sizeof cls);
  if (std::string(cls) == "Static") {
    char text[1024] = {};
    GetWindowTextA(child, text, sizeof text);
    // A message box's icon is a Static child too, but without text. Skipping empty ones keeps it
    // from wiping out the message.
    if (text[0]) reinterpret_cast<Seen*>(lParam)->text = text;
  }
  return TRUE;
}

// Waits for this process's message box, reads it and presses `button`.
std::thread Answer(int button, Seen& seen) {
  // The lambda holds `seen` by reference, so the caller must join the thread before reading it or
  // leaving its scope. It looks up to 2000 times, 10 ms apart, which is about 20 seconds; after
  // that it ends with `seen` still empty.
  return std::thread([button, &seen] {
    for (int i = 0; i < 2000; ++i) {
      FindBox find;
      EnumWindows(FindOurBox, reinterpret_cast<LPARAM>(&find));
      if (find.box) {
        char caption[256] = {};
        GetWindowTextA(find.box, caption, sizeof caption);
        seen.caption = caption;
        EnumChildWindows(find.box, CollectText, reinterpret_cast<LPARAM>(&seen));
        // Posted last, because the press closes the box and its texts can't be read afterwards.
        // The box's own message loop, on the test's thread, picks it up.
        PostMessageA(find.box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        return;
      }
      Sleep(10);
    }
  });
}

// A hidden top-level window standing for the program's main window.
HWND MakeMainWindow() {
  // A class name can be registered only once per process, and several tests call this.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VelloraClass2";
    RegisterClassA(&wc);
    registered = true;
  }
  return CreateWindowExA(0, "VelloraClass2", "Vellora 2", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// The helper starts before AssertionReport, which does not return until the box is answered.
// Windows lets only the thread that created a window destroy it, so the test makes the main window
// on the same thread that reports the assertion.
TEST(AssertBox, OkReturnsAndKeepsTheMainWindow) {
  HWND main = MakeMainWindow();
  ASSERT_NE(nullptr, main);
  SetAssertionMainWindow(main);
  Seen seen;
  std::thread user = Answer(IDOK, seen);
  AssertionReport("m_pOldWndProc", "SubClass", 57);
  user.join();
  EXPECT_EQ("ASSERTION FAILURE: Value tested to 0", seen.caption);
  EXPECT_EQ("at line 57 in file SubClass: \"m_pOldWndProc\": OK to continue.", seen.text);
  EXPECT_TRUE(IsWindow(main));
  DestroyWindow(main);
  SetAssertionMainWindow(nullptr);
}

TEST(AssertBox, CancelDestroysTheRegisteredMainWindow) {
  HWND main = MakeMainWindow();
  ASSERT_NE(nullptr, main);
  SetAssertionMainWindow(main);
  Seen seen;
  std::thread user = Answer(IDCANCEL, seen);
  AssertionReport("m_pOldWndProc", "SubClass", 57);
  user.join();
  EXPECT_FALSE(IsWindow(main));
  // The handle is dead by now; clearing it keeps later tests from working with it.
  SetAssertionMainWindow(nullptr);
}

TEST(AssertBox, CancelFindsTheMainWindowWhenNoneWasRegistered) {
  // With no registered handle, the report has to find the window made below by itself.
  SetAssertionMainWindow(nullptr);
  HWND main = MakeMainWindow();
  ASSERT_NE(nullptr, main);
  Seen seen;
  std::thread user = Answer(IDCANCEL, seen);
  AssertionReport("p", "f", 1);
  user.join();
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
