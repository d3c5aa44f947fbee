/*
 * Lets the scene reach the cursor manager, the mouse, the sound effects, the dialogs and the book
 * screen through one CSceneHost object. The host keeps no state: each call goes straight on to a
 * global object or to Win32. ConfineCursor and FreeCursor work on the one static confinement that
 * GetProgramCursorConfinement also hands to other callers, so they all see the same limits.
 */
#include "shell/ProgramSceneHost.h"

#include "audio/SoundEffect.h"
#include "screens/BitmapDialog.h"
#include "screens/BookScreen.h"
#include "shell/AppGlobals.h"
#include "screens/CursorManager.h"

namespace {

class CProgramSceneHost : public CSceneHost {
 public:
  int GetCursorMode() override { return g_CursorManager.GetMode(); }
  void SetCursorMode(int mode) override { g_CursorManager.SetMode(mode); }
  void ApplyCursor() override { g_CursorManager.Apply(); }
  int IsCursorLatched() override { return g_CursorManager.IsLatched(); }
  void ClearCursorLatch() override { g_CursorManager.ClearLatch(); }

  void CaptureMouse(HWND window) override { SetCapture(window); }
  void ReleaseMouse() override { ReleaseCapture(); }
  void ConfineCursor(HWND window) override {
    // From the window's real place on the screen, wherever the main window is.
    RECT client;
    if (!GetClientRect(window, &client)) return;
    // The RECT is passed as two POINTs, its top left and bottom right corners. A client area of
    // 640 by 480 whose corner is at (100, 50) on the screen goes from (0, 0, 640, 480) to (100,
    // 50, 740, 530).
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    GetProgramCursorConfinement().Confine(client);
  }
  void FreeCursor() override { GetProgramCursorConfinement().Free(); }
  void SetCursorToClientPoint(HWND window, int x, int y) override {
    POINT p = {x, y};
    // SetCursorPos takes screen coordinates; if the conversion fails, the pointer stays where it
    // is.
    if (ClientToScreen(window, &p)) SetCursorPos(p.x, p.y);
  }

  void PlayEffect(HWND window, int index) override { CSoundEffect sound(window, index); }
  void ShowHintDialog(HWND owner, const char* background) override {
    ShowBitmapDialog(owner, DIALOG_SMALL, BitmapDialogProc, background);
  }
  void ReleasePressedSlot() override { g_BookScreen.ReleasePressedSlot(); }
  void SetActiveModeButton(int id) override { g_BookScreen.SetActiveModeButton(id); }
  HWND GetSceneWindow() override { return ::GetSceneWindow(); }
};

}  // namespace

CCursorConfinement& GetProgramCursorConfinement() {
  static CCursorConfinement confinement;
  return confinement;
}

CSceneHost& GetProgramSceneHost() {
  static CProgramSceneHost host;
  return host;
}
