// The program's window and mouse calls: boxes, messages, focus, the keyboard's state, capture,
// the cursor's confinement and the scene window.
#include "shell/ProgramRoles.h"

#include <string>

#include "base/WidePath.h"
#include "shell/AppGlobals.h"
#include "shell/FullScreenApplication.h"

namespace {

class CProgramWindow : public CWindowServices {
 public:
  void ShowError(HWND owner, const char* text) override {
    // The text may hold a path in any letters: UTF-8, shown through the wide call.
    MessageBoxW(owner, WideFromUtf8(text ? text : "").c_str(), L"Error",
                MB_OK | MB_ICONEXCLAMATION);
  }
  void ShowNotice(HWND owner, const std::string& text) override {
    MessageBoxW(owner, WideFromUtf8(text).c_str(), L"Vellora 2 pages", MB_OK | MB_ICONINFORMATION);
  }
  void Post(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    PostMessageA(wnd, message, wParam, lParam);
  }
  void ShowNow(HWND wnd) override {
    // WM_CREATE posted the activation that makes the title's button; without it the screen
    // would be painted without its button.
    MSG msg;
    if (PeekMessageA(&msg, wnd, UM_ACTIVATE_SCREEN, UM_ACTIVATE_SCREEN, PM_REMOVE))
      DispatchMessageA(&msg);
    RedrawWindow(wnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  void LoadDisplayLibrary() override { CFullScreenApplication::LoadDisplayLibrary(); }
  UINT NextWaitingKey() override {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE | PM_NOYIELD)) return 0;
    return static_cast<UINT>(msg.wParam);
  }
  bool IsKeyHeld(int vk) override { return GetKeyState(vk) < 0; }
  HWND GetFocusWindow() override { return GetFocus(); }
  void Focus(HWND wnd) override { SetFocus(wnd); }
  void DestroyMainWindow(HWND wnd) override { DestroyWindow(wnd); }

  void Capture(HWND wnd) override { SetCapture(wnd); }
  void ReleaseMouse() override { ReleaseCapture(); }
  void ConfineCursor(HWND window) override {
    // From the window's real place on the screen, wherever the main window is.
    RECT client;
    if (!GetClientRect(window, &client)) return;
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    GetProgramCursorConfinement().Confine(client);
  }
  void FreeCursor() override { GetProgramCursorConfinement().Free(); }
  void SetCursorToClientPoint(HWND window, int x, int y) override {
    POINT p = {x, y};
    if (ClientToScreen(window, &p)) SetCursorPos(p.x, p.y);
  }
  HWND GetSceneWindow() override { return ::GetSceneWindow(); }
};

}  // namespace

CWindowServices& ProgramWindow() {
  static CProgramWindow role;
  return role;
}

CCursorConfinement& GetProgramCursorConfinement() {
  static CCursorConfinement confinement;
  return confinement;
}
