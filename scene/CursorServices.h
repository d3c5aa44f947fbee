// CCursorServices: the cursor manager, as the scene view and the shell ask of it: loading the
// six cursors, the mode (which doubles as the scene's interaction mode) under its hide and show
// rules, the hidden latch, and the cursor each window shows. The program forwards to its cursor
// manager (shell/ProgramCursors_win.cpp); tests record. The interface owns nothing.
#pragma once

#include "base/Platform.h"

class CCursorServices {
 public:
  virtual ~CCursorServices() {}

  virtual void LoadCursors(HINSTANCE instance) = 0;
  virtual int GetCursorMode() = 0;
  // Under the cursor manager's hide and show rules.
  virtual void SetCursorMode(int mode) = 0;
  virtual void ApplyCursor() = 0;
  // The hidden latch marks a drag that began by peeling a sticker off a sheet.
  virtual int IsCursorLatched() = 0;
  virtual void ClearCursorLatch() = 0;
  // The arrow for the main window; the current mode's cursor for the scene window, or null
  // while the cursor is hidden.
  virtual HCURSOR GetArrowCursor() = 0;
  virtual HCURSOR GetSceneCursor() = 0;
};
