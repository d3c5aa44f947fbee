// CCursorServices: what the shell asks of the cursor manager: loading the cursors, the mode, and
// the cursor each window shows.
// One role of CShellServices (shell/ShellServices.h); the program's implementation forwards
// to the real objects, tests plug in a recorder. The interface owns nothing.
#pragma once

#include "base/Platform.h"

class CCursorServices {
 public:
  virtual ~CCursorServices() {}

  virtual void LoadCursors(HINSTANCE instance) = 0;
  virtual void SetCursorMode(int mode) = 0;
  virtual void ApplyCursor() = 0;
  // The arrow for the main window; the current mode's cursor for the scene window, or
  // null while the cursor is hidden.
  virtual HCURSOR GetArrowCursor() = 0;
  virtual HCURSOR GetSceneCursor() = 0;
};
