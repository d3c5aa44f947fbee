// The display-mode level of the application: the three steps of the switch with their log
// lines, and the restore that releases the interface only when it succeeded.
#include <gtest/gtest.h>

#include <ddraw.h>

#include <string>
#include <vector>

#include "shell/FullScreenApplication.h"
#include "tests/support/ShellRecorder.h"

namespace {

using Calls = std::vector<std::string>;
// No window stands behind this value. The fake only compares it, so that its record can say "main"
// or "other" for the window it was handed.
HWND const kMain = reinterpret_cast<HWND>(0x1234);

// Answering WM_CREATE with -1 makes CreateWindowEx destroy the window and return null. That is how
// an application built on this procedure ends up without a window, which the first test confirms
// through getHWnd().
LRESULT CALLBACK RefusingProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return -1;
  return DefWindowProcA(wnd, message, wParam, lParam);
}

// Records the display-mode calls and answers each with the result it is given.
class CFakeDirectDraw : public IDirectDraw {
 public:
  // All three results start as success, so a test sets only the one for the step it wants to fail.
  HRESULT cooperativeResult = DD_OK;
  HRESULT modeResult = DD_OK;
  HRESULT restoreResult = DD_OK;
  Calls calls;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // References are not counted. The fake lives on the test's stack, so Release must only record
  // the call and never delete the object.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override {
    calls.push_back("Release");
    return 0;
  }
  // The methods that answer E_NOTIMPL leave no entry in calls, so an unexpected call to one of
  // them would not show in the comparison of the records.
  HRESULT STDMETHODCALLTYPE Compact() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateClipper(DWORD, LPDIRECTDRAWCLIPPER*, IUnknown*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreatePalette(DWORD, LPPALETTEENTRY, LPDIRECTDRAWPALETTE*,
                                          IUnknown*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC, LPDIRECTDRAWSURFACE*,
                                          IUnknown*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE, LPDIRECTDRAWSURFACE*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD, LPDDSURFACEDESC, LPVOID,
                                             LPDDENUMMODESCALLBACK) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD, LPDDSURFACEDESC, LPVOID,
                                         LPDDENUMSURFACESCALLBACK) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FlipToGDISurface() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS, LPDDCAPS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD, LPDWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(WINBOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Initialize(GUID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RestoreDisplayMode() override {
    calls.push_back("RestoreDisplayMode");
    return restoreResult;
  }
  HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND wnd, DWORD flags) override {
    // The flags are written in decimal: 0x10 | 0x1 appears as 17 in the expected texts.
    calls.push_back(std::string("SetCooperativeLevel ") + (wnd == kMain ? "main " : "other ") +
                    std::to_string(flags));
    return cooperativeResult;
  }
  HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp) override {
    calls.push_back("SetDisplayMode " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                    std::to_string(bpp));
    return modeResult;
  }
  HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD, HANDLE) override { return E_NOTIMPL; }
};

// The application without a window (as when start-up stops), with its interface reachable.
class CProbeApplication : public CFullScreenApplication {
 public:
  // The constructor already attempts a switch of its own, before a test can put its fake in.
  // UseFake therefore has to clear up after it first.
  CProbeApplication()
      : CFullScreenApplication(RefusingProc, "VelloraShellTestMode", "Vellora 2",
                               GetModuleHandleA(nullptr), SW_HIDE, 100, 100, 1024, 768, WS_POPUP) {}
  // Returns a reference to the pointer itself, so a test can both read which interface is held and
  // replace or clear it.
  IDirectDraw*& Interface() { return m_pDirectDraw; }
};

class DisplayModeTest : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running when the log's directory could not be
  // entered.
  void SetUp() override { ASSERT_TRUE(m_log.InDir()); }
  // The log's lines without their time stamps, and the log emptied.
  Calls TakeLog() { return m_log.Take(); }
  // Gives back whatever interface the constructor's switch created, then puts the fake in.
  void UseFake(CProbeApplication& app, CFakeDirectDraw& fake) {
    // The order matters. RestoreMode clears the pointer when it succeeds but keeps it when the
    // restore fails, and only in that second case is there still something to release by hand. The
    // log is emptied last, so lines from the constructor and from this restore do not count
    // against the test.
    app.RestoreMode();
    if (app.Interface()) app.Interface()->Release();
    app.Interface() = &fake;
    TakeLog();
  }

  CLogCapture m_log;
};

TEST_F(DisplayModeTest, WithoutAWindowTheSwitchFailsAndLeavesTheMode) {
  // Read before the application exists, because its constructor is what could change the mode.
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  CProbeApplication app;
  EXPECT_EQ(app.getHWnd(), nullptr);
  // It stops at the first or second step: never reaches the mode itself.
  const Calls log = TakeLog();
  // One line means that the switch ended at its first failing step and did not go on to log a
  // second failure.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0] == "DirectDrawCreateEx Failed" || log[0] == "SetCooperativeLevel Failed")
      << log[0];
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), height);
  // The interface the failed switch kept is restored and released; nothing is left.
  EXPECT_EQ(app.RestoreMode(), 0);
  EXPECT_EQ(app.Interface(), nullptr);
}

TEST_F(DisplayModeTest, EachFailingStepLogsItsLineAndKeepsTheInterface) {
  const struct {
    HRESULT cooperative;
    HRESULT mode;
    int result;
    Calls calls;
    Calls log;
  } cases[] = {
      // Exclusive (0x10) full screen (0x1) for the main window, then 1024 x 768 x 32.
      {DD_OK, DD_OK, 1, {"SetCooperativeLevel main 17", "SetDisplayMode 1024x768x32"}, {}},
      {DDERR_INVALIDPARAMS,
       DD_OK,
       0,
       {"SetCooperativeLevel main 17"},
       {"SetCooperativeLevel Failed"}},
      {DD_OK,
       DDERR_INVALIDMODE,
       0,
       {"SetCooperativeLevel main 17", "SetDisplayMode 1024x768x32"},
       {"SetDisplayMode Failed"}},
  };
  // Every case gets a new fake and a new application, so neither recorded calls nor a held
  // interface carry over.
  for (const auto& c : cases) {
    CFakeDirectDraw fake;
    fake.cooperativeResult = c.cooperative;
    fake.modeResult = c.mode;
    CProbeApplication app;
    UseFake(app, fake);
    // The window is passed in directly, so the switch gets past the steps that need one although
    // the application has none.
    EXPECT_EQ(app.SetMode(kMain, 1024, 768), c.result);
    EXPECT_EQ(fake.calls, c.calls);
    EXPECT_EQ(TakeLog(), c.log);
    // The interface is still held after a failure too, which leaves it for a later RestoreMode to
    // give back.
    EXPECT_EQ(app.Interface(), &fake);
    // The application is declared after the fake and so is destroyed before it. With the pointer
    // cleared, its destructor finds no stack object to act on.
    app.Interface() = nullptr;
  }
}

TEST_F(DisplayModeTest, RestoreReleasesTheInterfaceOnlyWhenItSucceeded) {
  const struct {
    HRESULT restore;
    Calls calls;
    Calls log;
    bool kept;
  } cases[] = {
      {DD_OK, {"RestoreDisplayMode", "Release"}, {}, false},
      {DDERR_GENERIC, {"RestoreDisplayMode"}, {"RestoreDisplayMode Failed"}, true},
  };
  for (const auto& c : cases) {
    CFakeDirectDraw fake;
    fake.restoreResult = c.restore;
    CProbeApplication app;
    UseFake(app, fake);
    // The result is 0 whether the restore worked or not, so success shows only in the calls, the
    // log and the pointer.
    EXPECT_EQ(app.RestoreMode(), 0);
    EXPECT_EQ(fake.calls, c.calls);
    EXPECT_EQ(TakeLog(), c.log);
    EXPECT_EQ(app.Interface(), c.kept ? &fake : nullptr);
    // Without an interface there is nothing to restore.
    app.Interface() = nullptr;
    // Emptied so that the second RestoreMode is judged alone: with a null pointer it must make no
    // call and still return 0.
    fake.calls.clear();
    EXPECT_EQ(app.RestoreMode(), 0);
    EXPECT_TRUE(fake.calls.empty());
  }
}

}  // namespace
