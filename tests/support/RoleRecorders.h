// One recorder for each role the scene, the screens and the shell share: the sound effects,
// the cursor, the panel, the window and mouse, and the scene. Each writes its calls as lines of
// one log (a recorder playing several roles has one log for all) and keeps what its tests look
// at. Portable: the scene's tests use them natively too.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Platform.h"
#include "resources/Assets.h"
#include "scene/CursorServices.h"
#include "scene/PanelServices.h"
#include "scene/SoundServices.h"
#include "scene/WindowServices.h"
#include "screens/SceneServices.h"

// Every call, one line of text each, in the order made.
class CCallLog {
 public:
  // Copied, never moved: a recorder of several roles assigns its one log once per role.
  CCallLog() = default;
  CCallLog(const CCallLog&) = default;
  CCallLog& operator=(const CCallLog&) = default;
  std::vector<std::string> calls;
  void Record(const std::string& s) { calls.push_back(s); }
  static std::string N(long long v) { return std::to_string(v); }
};

class CSoundRecorder : public CSoundServices, public virtual CCallLog {
 public:
  std::vector<int> sounds;
  void PlaySound(HWND, int index) override {
    sounds.push_back(index);
    Record("PlaySound " + N(index));
  }
};

// Keeps the cursor manager's rule: while latched only the arrow shows the cursor again.
class CCursorRecorder : public CCursorServices, public virtual CCallLog {
 public:
  int mode = CURSOR_ARROW;
  int latched = 0;
  int applied = 0;
  HCURSOR arrowCursor = nullptr;

  void LoadCursors(HINSTANCE) override { Record("LoadCursors"); }
  int GetCursorMode() override { return mode; }
  void SetCursorMode(int m) override {
    Record("SetCursorMode " + N(m));
    if (latched && m != CURSOR_ARROW) {
      mode = CURSOR_HIDDEN;
      return;
    }
    if (m == CURSOR_HIDDEN) latched = 1;
    mode = m;
  }
  void ApplyCursor() override {
    ++applied;
    Record("ApplyCursor");
  }
  int IsCursorLatched() override { return latched; }
  void ClearCursorLatch() override { latched = 0; }
  HCURSOR GetArrowCursor() override { return arrowCursor; }
  HCURSOR GetSceneCursor() override { return nullptr; }
};

class CPanelRecorder : public CPanelServices, public virtual CCallLog {
 public:
  int slotsReleased = 0;
  std::vector<int> modeButtons;
  std::vector<std::string> dialogs;
  // Runs while a small dialog is "up", as its modal loop would run queued messages.
  std::function<void()> duringDialog;

  void ReleasePressedSlot() override {
    ++slotsReleased;
    Record("ReleasePressedSlot");
  }
  void SetActiveModeButton(int id) override {
    modeButtons.push_back(id);
    Record("SetActiveModeButton " + N(id));
  }
  void ShowSmallDialog(HWND, const char* background) override {
    dialogs.push_back(background);
    Record(std::string("Dialog ") + background);
    if (duringDialog) duringDialog();
  }
};

class CWindowRecorder : public CWindowServices, public virtual CCallLog {
 public:
  HWND focus = nullptr;
  HWND sceneWindow = nullptr;
  bool captured = false;
  bool confined = false;
  std::vector<POINT> cursorSet;
  // The key-downs waiting in the queue, first first; NextWaitingKey looks at the first.
  std::vector<UINT> waitingKeys;
  // The modifier keys held.
  std::vector<int> heldKeys;
  // Runs while the title is being shown, where the real one looks at waiting messages.
  std::function<void()> duringShowNow;
  // Runs as the capture goes, as the window is told then that the capture changed.
  std::function<void()> duringRelease;

  void ShowError(HWND, const char* text) override { Record(std::string("Error ") + text); }
  void ShowNotice(HWND, const std::string& text) override { Record("Notice " + text); }
  void Post(HWND, UINT message, WPARAM wParam, LPARAM lParam) override {
    Record("Post " + N(message) + " " + N(static_cast<long long>(wParam)) + " " +
           N(static_cast<long long>(lParam)));
  }
  void ShowNow(HWND) override {
    Record("ShowNow");
    if (duringShowNow) duringShowNow();
  }
  void LoadDisplayLibrary() override { Record("LoadDisplayLibrary"); }
  UINT NextWaitingKey() override { return waitingKeys.empty() ? 0 : waitingKeys.front(); }
  bool IsKeyHeld(int vk) override {
    for (int held : heldKeys)
      if (held == vk) return true;
    return false;
  }
  HWND GetFocusWindow() override { return focus; }
  void Focus(HWND wnd) override {
    focus = wnd;
    Record("Focus");
  }
  void DestroyMainWindow(HWND) override { Record("DestroyMainWindow"); }
  void Capture(HWND) override {
    captured = true;
    Record("Capture");
  }
  void ReleaseMouse() override {
    captured = false;
    Record("ReleaseMouse");
    if (duringRelease) duringRelease();
  }
  void ConfineCursor(HWND) override { confined = true; }
  void FreeCursor() override { confined = false; }
  void SetCursorToClientPoint(HWND, int x, int y) override { cursorSet.push_back(POINT{x, y}); }
  HWND GetSceneWindow() override { return sceneWindow; }
};

class CSceneRecorder : public CSceneServices, public virtual CCallLog {
 public:
  int sceneIndex = 1;
  int spriteCount = 4;
  int redraws = 0;
  // What UndoStep answers (StepResult).
  int stepResult = 0;
  bool savePictureResult = true;
  // Handed out once by TakeSaveNotice.
  std::string m_strSaveNotice;
  // The key flags each mouse message to the scene was handed on with.
  std::vector<WPARAM> sceneKeys;
  // The pictures peeled, and the window and point of the last.
  std::vector<int> peeled;
  HWND peeledOn = nullptr;
  POINT peeledAt = {-1, -1};

  void LinkSceneAndView() override { Record("LinkSceneAndView"); }
  void BuildScene(HWND) override { Record("BuildScene"); }
  void RestoreScene() override { Record("RestoreScene"); }
  void ChangeScene(int direction) override { Record("ChangeScene " + N(direction)); }
  int GetSceneIndex() override { return sceneIndex; }
  int GetSpriteCount() override { return spriteCount; }
  void PeelSticker(HWND scene, int pictureIndex, int x, int y) override {
    peeled.push_back(pictureIndex);
    peeledOn = scene;
    peeledAt = {x, y};
    Record("PeelSticker " + N(pictureIndex) + " at " + N(x) + "," + N(y));
  }
  void RemoveAllSprites() override { Record("RemoveAllSprites"); }
  int UndoStep(bool redo) override {
    Record(redo ? "Redo" : "Undo");
    return stepResult;
  }
  void RedrawScene() override {
    ++redraws;
    Record("RedrawScene");
  }
  void FlushScene(HWND) override { Record("FlushScene"); }
  void SceneMouseMove(HWND, WPARAM keys, int x, int y) override {
    Mouse("SceneMouseMove", keys, x, y);
  }
  void SceneLButtonDown(HWND, WPARAM keys, int x, int y) override {
    Mouse("SceneLButtonDown", keys, x, y);
  }
  void SceneLButtonUp(HWND, WPARAM keys, int x, int y) override {
    Mouse("SceneLButtonUp", keys, x, y);
  }
  void SceneRButtonDown(HWND, WPARAM keys, int x, int y) override {
    Mouse("SceneRButtonDown", keys, x, y);
  }
  void SaveChangedPage() override { Record("SaveChangedPage"); }
  void FinishSaves() override { Record("FinishSaves"); }
  std::string TakeSaveNotice() override {
    std::string notice;
    notice.swap(m_strSaveNotice);
    return notice;
  }
  void EndSceneDrag(HWND) override { Record("EndSceneDrag"); }
  void PutDownQuietly(HWND) override { Record("PutDownQuietly"); }
  void Print(HWND) override { Record("Print"); }
  bool SavePicture() override {
    Record("SavePicture");
    return savePictureResult;
  }

 private:
  void Mouse(const char* message, WPARAM keys, int x, int y) {
    sceneKeys.push_back(keys);
    Record(std::string(message) + " " + N(x) + "," + N(y));
  }
};
