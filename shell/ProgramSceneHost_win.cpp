#include "shell/ProgramSceneHost.h"

#include "audio/SoundEffect.h"
#include "screens/BitmapDialog.h"
#include "screens/BookScreen.h"
#include "shell/AppGlobals.h"
#include "screens/CursorManager.h"

static_assert(SCENE_CURSOR_ARROW == CURSOR_ARROW && SCENE_CURSOR_HAND == CURSOR_HAND &&
                  SCENE_CURSOR_HAND2 == CURSOR_HAND2 && SCENE_CURSOR_REMOVE == CURSOR_REMOVE &&
                  SCENE_CURSOR_FLIP == CURSOR_FLIP && SCENE_CURSOR_HIDDEN == CURSOR_HIDDEN,
              "the scene's cursor modes are the cursor manager's");
static_assert(SCENE_SOUND_FLIP == SOUND_FLIP && SCENE_SOUND_PEEL == SOUND_PEEL &&
                  SCENE_SOUND_REMOVE == SOUND_REMOVE && SCENE_SOUND_STICK == SOUND_STICK,
              "the scene's sounds are the sound effects'");
static_assert(SCENE_NO_BUTTON == NO_BUTTON, "the panel's no-button value");

namespace {

class CProgramSceneHost : public CSceneHost {
 public:
  int GetCursorMode() override { return g_CursorManager.m_nMode; }
  void SetCursorMode(int mode) override { g_CursorManager.SetMode(mode); }
  void ApplyCursor() override { g_CursorManager.Apply(); }
  int IsCursorLatched() override { return g_CursorManager.m_bHidden; }
  void ClearCursorLatch() override { g_CursorManager.m_bHidden = 0; }

  void CaptureMouse(HWND window) override { SetCapture(window); }
  void ReleaseMouse() override { ReleaseCapture(); }
  void ConfineCursor(HWND window) override {
    // From the window's real place on the screen, wherever the main window is.
    RECT client;
    if (!GetClientRect(window, &client)) return;
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ClipCursor(&client);
  }
  void FreeCursor() override { ClipCursor(nullptr); }
  void SetCursorToClientPoint(HWND window, int x, int y) override {
    POINT p = {x, y};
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

CSceneHost& GetProgramSceneHost() {
  static CProgramSceneHost host;
  return host;
}
