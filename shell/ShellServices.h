// CShellServices: everything the shell asks of the rest of the program.
//
// The message handler and the command dispatcher reach the screens, the scene, the music,
// the files and the few Win32 calls whose effect tests want to see only through this
// interface. The program's implementation forwards to the real objects; tests plug in a
// recorder. The interface owns nothing.
#pragma once

#include <string>

#include "base/Platform.h"

class CShellServices {
 public:
  virtual ~CShellServices() {}

  // ---- files and options
  virtual void SetStartDirectory() = 0;
  virtual void CreateSaveDirectory() = 0;
  virtual std::string GetStartDirectory() = 0;
  // Full path of the first missing data file, or empty when every file is there.
  virtual std::string FindMissingDataFile(const std::string& startDirectory) = 0;
  virtual void LoadOptions(const std::string& startDirectory) = 0;
  // The one-time hint flag of a mode command (IDM_FLIP, IDM_REMOVE).
  virtual int& HintFlag(int commandId) = 0;
  virtual void SaveOptions() = 0;

  // ---- screens and the button panel
  virtual void ShowTitleScreen(HWND mainWnd) = 0;     // current + its bitmaps
  virtual void PrepareBookButtons(HWND mainWnd) = 0;
  virtual void SwitchToBookScreen(HWND mainWnd) = 0;  // current, bitmaps, post, title off
  virtual void PaintScreen(HDC dc) = 0;
  virtual void ActivateScreen(HWND mainWnd) = 0;
  virtual void DrawScreenItem(const DRAWITEMSTRUCT* item, int id) = 0;
  virtual void RedrawPageLabel(HWND mainWnd) = 0;
  virtual void SelectCategory(HWND mainWnd, int id) = 0;
  virtual void PeelSticker(HWND mainWnd, int id) = 0;
  virtual void PressButton(HWND mainWnd, int id) = 0;
  virtual void PressModeButton(HWND mainWnd, int id) = 0;
  virtual void SetActiveModeButton(int id) = 0;
  virtual void ReleasePressedSlot() = 0;
  virtual void ClearCommandCandidate() = 0;
  virtual void ShowSmallDialog(HWND owner, const char* background) = 0;
  virtual void ShowEndingDialog(HWND owner) = 0;
  virtual void BindDialogTemplates() = 0;

  // ---- cursors
  virtual void LoadCursors(HINSTANCE instance) = 0;
  virtual void SetCursorMode(int mode) = 0;
  virtual void ApplyCursor() = 0;
  // The arrow for the main window; the current mode's cursor for the scene window, or
  // null while the cursor is hidden.
  virtual HCURSOR GetArrowCursor() = 0;
  virtual HCURSOR GetSceneCursor() = 0;

  // ---- scene document and view
  virtual void LinkSceneAndView() = 0;
  virtual void BuildScene(HWND mainWnd) = 0;
  virtual void RestoreScene() = 0;
  virtual void ChangeScene(int direction) = 0;
  virtual int GetSpriteCount() = 0;
  virtual void RemoveAllSprites() = 0;
  virtual void RedrawScene() = 0;
  virtual void FlushScene(HWND sceneWnd) = 0;
  virtual void SceneMouseMove(HWND sceneWnd, WPARAM keys, int x, int y) = 0;
  virtual void SceneLButtonDown(HWND sceneWnd, WPARAM keys, int x, int y) = 0;
  virtual void SceneLButtonUp(HWND sceneWnd, WPARAM keys, int x, int y) = 0;
  virtual void SceneRButtonDown(HWND sceneWnd, WPARAM keys, int x, int y) = 0;

  // ---- music, sound, printing
  virtual void InitMusic(HWND mainWnd) = 0;
  virtual void SetMusicActive(BOOL active) = 0;
  virtual void CloseMusic() = 0;
  virtual void PlaySoundEffect(HWND wnd, int index) = 0;
  virtual void Print(HWND mainWnd) = 0;

  // ---- window calls whose effect is part of the behaviour
  virtual void ShowError(HWND owner, const char* text) = 0;
  virtual void Post(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual HWND GetFocusWindow() = 0;
  virtual void Focus(HWND wnd) = 0;
  virtual void Capture(HWND wnd) = 0;
  virtual void ReleaseMouse() = 0;
  virtual void DestroyMainWindow(HWND wnd) = 0;
};
