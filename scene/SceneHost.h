// CSceneHost: what the scene view asks of the rest of the program while it handles the mouse:
// the cursor manager's mode and hidden latch, mouse capture and confinement, the sound effects,
// the hint dialog and the book screen's buttons.
//
// The view's interaction rules are portable and talk only to this interface, in the cursor
// modes, sound indices and button IDs of resources/Assets.h. The program's host
// (shell/ProgramSceneHost_win.cpp) forwards to the real objects; tests put in a recorder. The
// interface owns nothing.
#pragma once

#include "base/Platform.h"
#include "resources/Assets.h"

class CSceneHost {
 public:
  virtual ~CSceneHost() {}

  virtual int GetCursorMode() = 0;
  // Under the cursor manager's hide and show rules.
  virtual void SetCursorMode(int mode) = 0;
  virtual void ApplyCursor() = 0;
  // The hidden latch marks a drag that began by peeling a sticker off a sheet.
  virtual int IsCursorLatched() = 0;
  virtual void ClearCursorLatch() = 0;

  virtual void CaptureMouse(HWND window) = 0;
  virtual void ReleaseMouse() = 0;
  // Keeps the cursor inside the window's client area, wherever the window is on the screen.
  virtual void ConfineCursor(HWND window) = 0;
  virtual void FreeCursor() = 0;
  // Puts the cursor at a client point of the window.
  virtual void SetCursorToClientPoint(HWND window, int x, int y) = 0;

  virtual void PlayEffect(HWND window, int index) = 0;
  // The small modal picture dialog over the named bitmap, owned by the window.
  virtual void ShowHintDialog(HWND owner, const char* background) = 0;
  virtual void ReleasePressedSlot() = 0;
  virtual void SetActiveModeButton(int id) = 0;
  // The scene window, or null before it exists.
  virtual HWND GetSceneWindow() = 0;
};
