// The shell's windows: the main window made by the application object and some rows of its
// message table, and the scene window that keeps its place in the frame whatever size it is
// given.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "shell/AppGlobals.h"
#include "shell/Application.h"
#include "resources/Assets.h"
#include "shell/MessageHandler.h"
#include "shell/WindowProcs.h"
#include "shell/WindowTemplate.h"
#include "tests/support/ShellRecorder.h"

namespace {

CShellRecorder* g_pRecorder = nullptr;
CMessageHandler* g_pHandler = nullptr;
int g_nCreateResult = 0;

LRESULT CALLBACK TestMainProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return g_nCreateResult;
  if (message == WM_CLOSE && g_pHandler) return g_pHandler->OnClose(wnd);
  return DefWindowProcA(wnd, message, wParam, lParam);
}

LRESULT CALLBACK TestSceneProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE && g_pHandler) return g_pHandler->OnSceneSize(wnd);
  return DefWindowProcA(wnd, message, wParam, lParam);
}

// Only the messages by which the system takes the mouse away go to the handler's tables.
LRESULT CALLBACK CaptureMainProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CANCELMODE && g_pHandler)
    return DispatchMainMessage(*g_pHandler, wnd, message, wParam, lParam);
  return DefWindowProcA(wnd, message, wParam, lParam);
}

LRESULT CALLBACK CaptureSceneProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_CAPTURECHANGED || message == WM_CANCELMODE) && g_pHandler)
    return DispatchSceneMessage(*g_pHandler, wnd, message, wParam, lParam);
  return DefWindowProcA(wnd, message, wParam, lParam);
}

// The scene window's description outlives every handler; each test that makes one ends it.
void ForgetSceneWindow() {
  if (g_pSceneWindow && IsWindow(g_pSceneWindow->GetHWnd())) {
    DestroyWindow(g_pSceneWindow->GetHWnd());
  }
  delete g_pSceneWindow;
  g_pSceneWindow = nullptr;
}

// A hidden main window with the program's scene window in it, for the idle turn's presents;
// both end with the object.
class CSceneWindows {
 public:
  explicit CSceneWindows(const char* className)
      : m_app(TestMainProc, className, className, GetModuleHandleA(nullptr), SW_HIDE, 100, 100,
              1024, 768, WS_POPUP) {
    CShellRecorder sceneMaker;
    if (m_app.getHWnd())
      CMessageHandler(sceneMaker, TestSceneProc).OnCreateSceneWindow(m_app.getHWnd());
  }
  ~CSceneWindows() {
    ForgetSceneWindow();
    DestroyWindow(m_app.getHWnd());
  }
  HWND Main() { return m_app.getHWnd(); }

 private:
  CApplication m_app;
};

// What a modal loop does with the messages waiting for this thread.
void DispatchWaitingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

RECT RectInParent(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST(ShellWindows, ApplicationMakesThePopupAtTheOrigin) {
  g_nCreateResult = 0;
  CApplication app(TestMainProc, "VelloraShellTestMain", "Vellora 2", GetModuleHandleA(nullptr),
                   SW_HIDE, 100, 100, g_nScreenWidth, g_nScreenHeight, WS_POPUP);
  HWND wnd = app.getHWnd();
  ASSERT_NE(wnd, nullptr);
  RECT r;
  GetWindowRect(wnd, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, 1024);
  EXPECT_EQ(r.bottom - r.top, 768);
  EXPECT_EQ(GetWindowLongPtrA(wnd, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_THICKFRAME),
            static_cast<LONG_PTR>(WS_POPUP));
  char title[32] = "";
  GetWindowTextA(wnd, title, sizeof title);
  EXPECT_STREQ(title, "Vellora 2");
  // The class: redrawn whole on resizing, gray behind the screens, no class cursor.
  EXPECT_EQ(GetClassLongPtrA(wnd, GCL_STYLE), static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(GetClassLongPtrA(wnd, GCLP_HBRBACKGROUND),
            reinterpret_cast<ULONG_PTR>(GetStockObject(GRAY_BRUSH)));
  EXPECT_EQ(GetClassLongPtrA(wnd, GCLP_HCURSOR), 0u);
  DestroyWindow(wnd);
}

// The main window, gray behind the screens as the program's class is, with its message table
// run for a handler over a recorder.
struct MainTable {
  MainTable()
      : app(TestMainProc, "VelloraShellTestTable", "Vellora 2", GetModuleHandleA(nullptr), SW_HIDE,
            100, 100, 1024, 768, WS_POPUP) {}
  ~MainTable() {
    if (app.getHWnd()) DestroyWindow(app.getHWnd());
  }
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMainMessage(handler, app.getHWnd(), message, wParam, lParam);
  }
  CShellRecorder services;
  CMessageHandler handler{services, TestSceneProc};
  CApplication app;
};

TEST(ShellWindows, EraseBackgroundNeverClearsTheMainWindow) {
  g_nCreateResult = 0;
  MainTable t;
  ASSERT_NE(t.app.getHWnd(), nullptr);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF painted = RGB(10, 200, 30);  // what a screen drew there
  const auto paint = [&] {
    HBRUSH brush = CreateSolidBrush(painted);
    const RECT all = {0, 0, 16, 16};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  };
  paint();
  EXPECT_EQ(t.Send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  EXPECT_EQ(GetPixel(dc, 8, 8), painted);
  EXPECT_TRUE(t.services.calls.empty());
  // Left to the system, the class's gray would have covered it.
  paint();
  DefWindowProcA(t.app.getHWnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  EXPECT_NE(GetPixel(dc, 8, 8), painted);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(ShellWindows, MainWindowShowsTheArrowOfTheCursorManager) {
  g_nCreateResult = 0;
  MainTable t;
  ASSERT_NE(t.app.getHWnd(), nullptr);
  // Any cursor other than the system's default tells the manager's from the system's choice.
  t.services.arrowCursor = LoadCursor(nullptr, IDC_CROSS);
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(t.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(t.app.getHWnd()),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            0);
  EXPECT_EQ(GetCursor(), t.services.arrowCursor);
  EXPECT_TRUE(t.services.calls.empty());
}

TEST(ShellWindows, TypedCharactersAreSwallowedOnEveryScreen) {
  // The program's keys arrive as WM_KEYDOWN; the characters they also make must not act a
  // second time, nor may a letter the key table does not know.
  g_nCreateResult = 0;
  MainTable t;
  ASSERT_NE(t.app.getHWnd(), nullptr);
  for (int state : {STATE_TITLE, STATE_BOOK_RUNNING}) {
    t.handler.SetState(state);
    for (WPARAM c :
         {WPARAM('\r'), WPARAM(' '), WPARAM('c'), WPARAM('C'), WPARAM('q'), WPARAM('Q'),
          WPARAM('f'), WPARAM('R'), WPARAM('i'), WPARAM('p'), WPARAM('\x1b'), WPARAM(0x22)}) {
      EXPECT_EQ(t.Send(WM_CHAR, c, 1), 0) << "character " << c;
      MSG msg;
      EXPECT_FALSE(PeekMessageA(&msg, t.app.getHWnd(), 0, 0, PM_REMOVE))
          << "character " << c << " posted " << msg.message;
    }
  }
  EXPECT_TRUE(t.services.calls.empty());
}

TEST(ShellWindows, TemplateDefaultsDescribeAnOverlappedWindow) {
  CWindowTemplate t;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND parent = reinterpret_cast<HWND>(0x42);
  t.DescribeClass(TestMainProc, "SomeClass", instance);
  EXPECT_EQ(t.m_wc.cbSize, sizeof(WNDCLASSEXA));
  EXPECT_EQ(t.m_wc.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(t.m_wc.lpfnWndProc, &TestMainProc);
  EXPECT_EQ(t.m_wc.cbClsExtra, 0);
  EXPECT_EQ(t.m_wc.cbWndExtra, 0);
  EXPECT_EQ(t.m_wc.hInstance, instance);
  EXPECT_EQ(t.m_wc.hIcon, nullptr);
  EXPECT_EQ(t.m_wc.hIconSm, nullptr);
  EXPECT_EQ(t.m_wc.hCursor, nullptr);
  EXPECT_EQ(t.m_wc.lpszMenuName, nullptr);
  EXPECT_STREQ(t.m_wc.lpszClassName, "SomeClass");
  EXPECT_EQ(t.m_wc.hbrBackground, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

  t.m_hWnd = parent;  // a handle from before is forgotten
  t.DescribeCreation("SomeClass", instance, parent);
  EXPECT_EQ(t.m_dwExStyle, 0u);
  EXPECT_STREQ(t.m_pszClassName, "SomeClass");
  EXPECT_EQ(t.m_dwStyle, static_cast<DWORD>(WS_MAXIMIZE | WS_OVERLAPPEDWINDOW));
  EXPECT_EQ(t.m_nX, CW_USEDEFAULT);
  EXPECT_EQ(t.m_nY, 0);
  EXPECT_EQ(t.m_nWidth, CW_USEDEFAULT);
  EXPECT_EQ(t.m_nHeight, 0);
  EXPECT_EQ(t.m_hParent, parent);
  EXPECT_EQ(t.m_hMenu, nullptr);
  EXPECT_EQ(t.m_hInstance, instance);
  EXPECT_EQ(t.m_pParam, nullptr);
  EXPECT_EQ(t.GetHWnd(), nullptr);
}

TEST(ShellWindows, RefusedCreationLeavesNoWindow) {
  // What a missing data file does: WM_CREATE answers -1.
  g_nCreateResult = -1;
  CApplication app(TestMainProc, "VelloraShellTestRefused", "Vellora 2", GetModuleHandleA(nullptr),
                   SW_HIDE, 100, 100, 1024, 768, WS_POPUP);
  EXPECT_EQ(app.getHWnd(), nullptr);
  g_nCreateResult = 0;
}

TEST(ShellWindows, SceneWindowKeepsItsPlaceWhateverSizeItIsGiven) {
  CShellRecorder services;
  CMessageHandler handler(services, TestSceneProc);
  g_pRecorder = &services;
  g_pHandler = &handler;
  g_nCreateResult = 0;
  CApplication app(TestMainProc, "VelloraShellTestFrame", "Frame", GetModuleHandleA(nullptr),
                   SW_HIDE, 100, 100, 1024, 768, WS_POPUP);
  ASSERT_NE(app.getHWnd(), nullptr);

  EXPECT_EQ(handler.OnCreateSceneWindow(app.getHWnd()), 0);
  HWND scene = GetSceneWindow();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(GetParent(scene), app.getHWnd());
  char cls[64] = "";
  GetClassNameA(scene, cls, sizeof cls);
  EXPECT_STREQ(cls, "ChildWindowTemplateClass");
  EXPECT_EQ(GetClassLongPtrA(scene, GCLP_HCURSOR),
            reinterpret_cast<ULONG_PTR>(LoadCursor(nullptr, IDC_HELP)));
  EXPECT_EQ(GetWindowLongPtrA(scene, GWL_STYLE) & (WS_CHILD | WS_VISIBLE | WS_CAPTION),
            static_cast<LONG_PTR>(WS_CHILD | WS_VISIBLE));
  char sceneTitle[8] = "x";
  GetWindowTextA(scene, sceneTitle, sizeof sceneTitle);
  EXPECT_STREQ(sceneTitle, "");
  EXPECT_EQ(services.calls, std::vector<std::string>({"ActivateScreen"}));

  const RECT requests[] = {{0, 0, 0, 0}, {5, 7, 200, 100}, {-50, -50, 2000, 2000}};
  for (const RECT& q : requests) {
    MoveWindow(scene, q.left, q.top, q.right, q.bottom, TRUE);
    const RECT r = RectInParent(scene);
    EXPECT_EQ(r.left, 90);
    EXPECT_EQ(r.top, 90);
    EXPECT_EQ(r.right - r.left, 844);
    EXPECT_EQ(r.bottom - r.top, 588);
  }
  g_pHandler = nullptr;
  g_pRecorder = nullptr;
  ForgetSceneWindow();
  DestroyWindow(app.getHWnd());
}

TEST(ShellWindows, DragEndsWhenTheSystemTakesTheMouseAway) {
  // The real capture changes, one after the other: only a capture the scene loses, or a main
  // window disabled under a dialog, ends a drag.
  CShellRecorder services;
  CMessageHandler handler(services, CaptureSceneProc);
  g_pHandler = &handler;
  CApplication app(CaptureMainProc, "VelloraShellTestCapture", "Capture", GetModuleHandleA(nullptr),
                   SW_HIDE, 100, 100, 1024, 768, WS_POPUP);
  HWND main = app.getHWnd();
  ASSERT_NE(main, nullptr);
  handler.OnCreateSceneWindow(main);
  HWND scene = GetSceneWindow();
  ASSERT_NE(scene, nullptr);
  HWND other = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  const std::vector<std::string> none, ends = {"EndSceneDrag"};
  const struct {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> expected;
  } steps[] = {
      {"the scene takes the capture", [&] { SetCapture(scene); }, none},
      {"the scene takes it again", [&] { SetCapture(scene); }, none},
      {"another window takes it", [&] { SetCapture(other); }, ends},
      {"the scene takes it back", [&] { SetCapture(scene); }, none},
      {"it is released", [&] { ReleaseCapture(); }, ends},
      {"the scene takes it once more", [&] { SetCapture(scene); }, none},
  };
  for (const auto& step : steps) {
    services.calls.clear();
    step.act();
    EXPECT_EQ(services.calls, step.expected) << step.name;
  }
  // A dialog disables its owner, which is told to cancel its modes; the system may also take
  // the capture from the scene inside it.
  services.calls.clear();
  EnableWindow(main, FALSE);
  EXPECT_FALSE(services.calls.empty());
  for (const std::string& call : services.calls) EXPECT_EQ(call, "EndSceneDrag");
  EnableWindow(main, TRUE);
  ReleaseCapture();
  g_pHandler = nullptr;
  DestroyWindow(other);
  ForgetSceneWindow();
  DestroyWindow(main);
}

TEST(ShellWindows, FirstPaintOfTheBookStartsPresenting) {
  // Before the book's first paint an idle turn presents nothing; from then on it presents,
  // and active or not it saves a changed page.
  const struct {
    int before;
    int after;
    std::vector<std::string> inactiveIdle;
    std::vector<std::string> activeIdle;
  } cases[] = {
      {STATE_TITLE, STATE_TITLE, {}, {}},
      {STATE_BOOK_STARTING, STATE_BOOK_RUNNING, {}, {}},
      {STATE_BOOK_RUNNING,
       STATE_BOOK_RUNNING,
       {"SaveChangedPage"},
       {"FlushScene", "SaveChangedPage"}},
  };
  g_nCreateResult = 0;
  CSceneWindows windows("VelloraShellTestPaint");
  ASSERT_NE(windows.Main(), nullptr);
  ASSERT_NE(GetSceneWindow(), nullptr);
  for (const auto& c : cases) {
    CShellRecorder services;
    CMessageHandler handler(services, TestSceneProc);
    handler.SetState(c.before);
    // Inactive: presents nothing, whatever the state.
    EXPECT_EQ(handler.OnIdle(0), CMessageHandler::IDLE_WAIT);
    EXPECT_EQ(services.calls, c.inactiveIdle) << "state " << c.before;
    services.calls.clear();
    EXPECT_EQ(handler.OnIdle(1), c.before == STATE_BOOK_RUNNING ? CMessageHandler::IDLE_PRESENT
                                                                : CMessageHandler::IDLE_WAIT);
    EXPECT_EQ(services.calls, c.activeIdle) << "state " << c.before;
    services.calls.clear();
    EXPECT_EQ(handler.OnPaint(windows.Main()), 0);
    EXPECT_EQ(handler.GetState(), c.after);
    EXPECT_EQ(services.calls, std::vector<std::string>({"PaintScreen", "Focus"}));
    services.calls.clear();
    handler.OnIdle(1);
    EXPECT_EQ(services.calls, c.after == STATE_BOOK_RUNNING
                                  ? std::vector<std::string>({"FlushScene", "SaveChangedPage"})
                                  : std::vector<std::string>())
        << "after painting in state " << c.before;
  }
}

TEST(ShellWindows, WhatANoticeUncoveredIsPresentedInTheSameIdleTurn) {
  // The loop blocks after an idle turn: the view is presented again after the notice's own
  // loop, not at the next message.
  const struct {
    int active;
    std::vector<std::string> idle;
  } cases[] = {
      {1, {"FlushScene", "SaveChangedPage", "Notice cannot save", "FlushScene"}},
      {0, {"SaveChangedPage", "Notice cannot save"}},
  };
  g_nCreateResult = 0;
  CSceneWindows windows("VelloraShellTestNotice");
  ASSERT_NE(windows.Main(), nullptr);
  ASSERT_NE(GetSceneWindow(), nullptr);
  for (const auto& c : cases) {
    CShellRecorder services;
    CMessageHandler handler(services, TestSceneProc);
    handler.SetState(STATE_BOOK_RUNNING);
    services.m_strSaveNotice = "cannot save";
    handler.OnIdle(c.active);
    EXPECT_EQ(services.calls, c.idle) << "active " << c.active;
    services.calls.clear();
    handler.OnIdle(c.active);  // told once
    EXPECT_EQ(services.calls, c.active ? std::vector<std::string>({"FlushScene", "SaveChangedPage"})
                                       : std::vector<std::string>({"SaveChangedPage"}));
  }
}

TEST(ShellWindows, SecondCloseDuringTheEndingDialogIsIgnored) {
  // Two quick Q presses post WM_CLOSE twice; the second is dispatched by the ending dialog's
  // modal loop, while the first closing sequence is still waiting for the dialog.
  CShellRecorder services;
  CMessageHandler handler(services, TestSceneProc);
  g_nCreateResult = 0;
  CApplication app(TestMainProc, "VelloraShellTestClose", "Close", GetModuleHandleA(nullptr),
                   SW_HIDE, 100, 100, 1024, 768, WS_POPUP);
  ASSERT_NE(app.getHWnd(), nullptr);
  handler.FinishStartUp(app.getHWnd());
  services.calls.clear();
  g_pHandler = &handler;
  int dialogs = 0;
  services.duringEndingDialog = [&dialogs] {
    ++dialogs;
    DispatchWaitingMessages();
  };
  ASSERT_TRUE(PostMessageA(app.getHWnd(), WM_CLOSE, 0, 0));
  ASSERT_TRUE(PostMessageA(app.getHWnd(), WM_CLOSE, 0, 0));
  DispatchWaitingMessages();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(services.calls,
            std::vector<std::string>({"EndingDialog", "ChangeScene 2", "FinishSaves", "CloseMusic",
                                      "DestroyMainWindow"}));
  // Nor does a close that arrives after the sequence start it again.
  services.calls.clear();
  EXPECT_EQ(SendMessageA(app.getHWnd(), WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(services.calls.empty());
  g_pHandler = nullptr;
  DestroyWindow(app.getHWnd());
}

TEST(ShellWindows, CloseSentWhileTheTitleIsShownWaitsForTheRestoredScene) {
  // Another program (or thread) sends WM_CLOSE; the title's first paint looks at messages and
  // dispatches it before the scene is restored. Closing then would save an empty page 1.
  CShellRecorder services;
  CMessageHandler handler(services, TestSceneProc);
  g_nCreateResult = 0;
  CApplication app(TestMainProc, "VelloraShellTestEarlyClose", "Close", GetModuleHandleA(nullptr),
                   SW_HIDE, 100, 100, 1024, 768, WS_POPUP);
  HWND wnd = app.getHWnd();
  ASSERT_NE(wnd, nullptr);
  g_pHandler = &handler;
  LRESULT sent = -1;
  services.duringShowNow = [wnd, &sent] {
    std::thread other([wnd, &sent] { sent = SendMessageA(wnd, WM_CLOSE, 0, 0); });
    // Until the sent message waits for this thread, then let a peek take it, as ShowNow does.
    while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE)) Sleep(1);
    MSG msg;
    PeekMessageA(&msg, wnd, UM_ACTIVATE_SCREEN, UM_ACTIVATE_SCREEN, PM_REMOVE);
    other.join();
  };
  handler.FinishStartUp(wnd);
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(
      services.calls,
      std::vector<std::string>({"ShowNow", "PrepareBookButtons", "BuildScene", "RestoreScene",
                                "InitMusic", "BindDialogTemplates", "EndingDialog", "ChangeScene 2",
                                "FinishSaves", "CloseMusic", "DestroyMainWindow"}));
  g_pHandler = nullptr;
  DestroyWindow(wnd);
}

}  // namespace
