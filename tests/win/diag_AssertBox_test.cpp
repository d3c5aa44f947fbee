// The assertion box: its caption and text, OK returning to the caller, Cancel destroying the
// main window. A helper thread answers the box the way a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "base/ScopedHandles.h"
#include "diag/Diagnostics.h"

namespace {

// Written by the helper thread and read by the test only after join(), so it needs no lock.
struct Seen {
  std::string caption;
  std::string text;
};

struct FindBox {
  HWND box = nullptr;
};

// "#32770" is the system's dialog class, which message boxes use. The process id keeps boxes of
// other programs out, and returning FALSE ends the enumeration at the first match.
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
    // A static without text, such as one that holds an icon, must not overwrite the message.
    if (text[0]) reinterpret_cast<Seen*>(lParam)->text = text;
  }
  return TRUE;
}

// Waits for this process's message box, reads it and presses `button`.
std::thread Answer(int button, Seen& seen) {
  return std::thread([button, &seen] {
    // Up to 2000 tries 10 ms apart, about 20 seconds. If no box turns up the thread ends with
    // `seen` still empty, so join() returns and the text checks fail.
    for (int i = 0; i < 2000; ++i) {
      FindBox find;
      EnumWindows(FindOurBox, reinterpret_cast<LPARAM>(&find));
      if (find.box) {
        char caption[256] = {};
        GetWindowTextA(find.box, caption, sizeof caption);
        seen.caption = caption;
        EnumChildWindows(find.box, CollectText, reinterpret_cast<LPARAM>(&seen));
        // Posted last, because the box and its texts are gone once it handles the button.
        PostMessageA(find.box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        return;
      }
      Sleep(10);
    }
  });
}

// A hidden top-level window standing for the program's main window.
HWND MakeMainWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VelloraClass2";
    RegisterClassA(&wc);
    registered = true;
  }
  // Without a parent the window is top-level, so EnumWindows lists it although it is hidden. The
  // class name has to equal MAIN_WINDOW_CLASS, which the searches below compare with.
  return CreateWindowExA(0, "VelloraClass2", "Vellora 2", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// Started again with this variable set, the test program is another program with a window of
// the main class: it makes the window, says so and keeps it until told to end.
constexpr char kForeignVariable[] = "VELLORA_FOREIGN_MAIN_WINDOW";

// Initialised before main() runs, so the started copy never gets to the tests: each path past the
// variable check ends in ExitProcess. In a normal run the variable is absent and this is just
// false.
const bool s_bRunAsForeignProgram = [] {
  char name[64] = {};
  if (!GetEnvironmentVariableA(kForeignVariable, name, sizeof name)) return false;
  const std::string base = name;
  CKernelHandle ready(OpenEventA(EVENT_MODIFY_STATE, FALSE, (base + "-ready").c_str()));
  CKernelHandle done(OpenEventA(SYNCHRONIZE, FALSE, (base + "-done").c_str()));
  HWND window = MakeMainWindow();
  // Exiting early signals the process handle, which ends the parent's wait without a ready event.
  if (!ready.valid() || !done.valid() || !window) ExitProcess(2);
  SetEvent(ready.get());
  HANDLE wait = done.get();
  // With one handle, WAIT_OBJECT_0 + 1 means that messages are waiting. The done event gives
  // WAIT_OBJECT_0 and 60 seconds without either give WAIT_TIMEOUT; both leave the loop.
  while (MsgWaitForMultipleObjects(1, &wait, FALSE, 60000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  ExitProcess(0);
}();

// Another process holding a window of the main class, made after this process's own.
class CForeignMainWindow {
 public:
  CForeignMainWindow() {
    const std::string name = "VelloraForeignMain-" + std::to_string(GetCurrentProcessId());
    // Both events must exist before the child starts, as it only opens them. The process id in the
    // name keeps test programs running side by side apart.
    m_Ready.reset(CreateEventA(nullptr, TRUE, FALSE, (name + "-ready").c_str()));
    m_Done.reset(CreateEventA(nullptr, TRUE, FALSE, (name + "-done").c_str()));
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string command = std::string("\"") + exe + "\"";
    SetEnvironmentVariableA(kForeignVariable, name.c_str());
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    const BOOL started = CreateProcessA(exe, &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &info);
    // The child got its copy of the environment at CreateProcessA; cleared here, the variable
    // cannot turn a later child into a foreign program.
    SetEnvironmentVariableA(kForeignVariable, nullptr);
    if (!started) return;
    m_Process.reset(info.hProcess);
    CKernelHandle thread(info.hThread);
    const HANDLE either[] = {m_Ready.get(), m_Process.get()};
    // Index 0 is the ready event, index 1 the child's own end. Anything but ready leaves m_hWindow
    // null, which the test asserts against.
    if (WaitForMultipleObjects(2, either, FALSE, 60000) != WAIT_OBJECT_0) return;
    // Set before the enumeration, because FindTheirs compares each window's process with it.
    m_nProcessId = info.dwProcessId;
    EnumWindows(FindTheirs, reinterpret_cast<LPARAM>(this));
  }
  ~CForeignMainWindow() {
    if (m_Done.valid()) SetEvent(m_Done.get());
    // Waiting for the child to end keeps its window from showing up in a later test's search.
    if (m_Process.valid()) WaitForSingleObject(m_Process.get(), 30000);
  }
  HWND window() const { return m_hWindow; }

 private:
  static BOOL CALLBACK FindTheirs(HWND hwnd, LPARAM lParam) {
    auto* self = reinterpret_cast<CForeignMainWindow*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[32] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (pid != self->m_nProcessId || std::string(cls) != MAIN_WINDOW_CLASS) return TRUE;
    self->m_hWindow = hwnd;
    return FALSE;
  }

  CKernelHandle m_Ready, m_Done, m_Process;
  DWORD m_nProcessId = 0;
  HWND m_hWindow = nullptr;
};

// The first window of the main class in the order EnumWindows lists them, whoever's it is.
BOOL CALLBACK FindFirstOfTheClass(HWND hwnd, LPARAM lParam) {
  char cls[32] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (std::string(cls) != MAIN_WINDOW_CLASS) return TRUE;
  *reinterpret_cast<HWND*>(lParam) = hwnd;
  return FALSE;
}

TEST(AssertBox, OkReturnsAndKeepsTheMainWindow) {
  HWND main = MakeMainWindow();
  ASSERT_NE(nullptr, main);
  SetAssertionMainWindow(main);
  Seen seen;
  // The helper has to be running first: AssertionReport does not return until the box is answered.
  std::thread user = Answer(IDOK, seen);
  AssertionReport("m_pOldWndProc", "SubClass", 57);
  user.join();
  EXPECT_EQ("ASSERTION FAILURE: Value tested to 0", seen.caption);
  EXPECT_EQ("at line 57 in file SubClass: \"m_pOldWndProc\": OK to continue.", seen.text);
  EXPECT_TRUE(IsWindow(main));
  DestroyWindow(main);
  // The registration would otherwise outlive the window and hand a dead handle to the next
  // assertion.
  SetAssertionMainWindow(nullptr);
}

TEST(AssertBox, CancelDestroysTheRegisteredMainWindow) {
  // Made on the thread that calls AssertionReport, since DestroyWindow works only on the thread
  // that created the window.
  HWND main = MakeMainWindow();
  ASSERT_NE(nullptr, main);
  SetAssertionMainWindow(main);
  Seen seen;
  std::thread user = Answer(IDCANCEL, seen);
  AssertionReport("m_pOldWndProc", "SubClass", 57);
  user.join();
  EXPECT_FALSE(IsWindow(main));
  SetAssertionMainWindow(nullptr);
}

TEST(AssertBox, CancelFindsTheMainWindowWhenNoneWasRegistered) {
  SetAssertionMainWindow(nullptr);
  HWND main = MakeMainWindow();
  ASSERT_NE(nullptr, main);
  Seen seen;
  std::thread user = Answer(IDCANCEL, seen);
  AssertionReport("p", "f", 1);
  user.join();
  EXPECT_FALSE(IsWindow(main));
}

TEST(AssertBox, CancelDestroysThisProgramsWindowAndNotAnotherProgramsOfTheSameClass) {
  SetAssertionMainWindow(nullptr);
  HWND main = MakeMainWindow();
  ASSERT_NE(nullptr, main);
  // Made after `main`, so it lies above it in the Z order that EnumWindows follows.
  CForeignMainWindow foreign;
  ASSERT_NE(nullptr, foreign.window());
  // The other program's window is the first of the class that the box could come upon.
  HWND first = nullptr;
  EnumWindows(FindFirstOfTheClass, reinterpret_cast<LPARAM>(&first));
  // If `main` came first, a search that ignored the process would pass this test by luck.
  ASSERT_EQ(foreign.window(), first);
  Seen seen;
  std::thread user = Answer(IDCANCEL, seen);
  AssertionReport("p", "f", 1);
  user.join();
  EXPECT_FALSE(IsWindow(main));
  // `foreign` is still in scope, so its process has not been told to end and the window can only
  // be missing if the box destroyed it.
  EXPECT_TRUE(IsWindow(foreign.window()));
}

}  // namespace
