// CScreen: one full-window state of the program (the title screen or the book screen). The
// main window hands painting, the drawing of owner-drawn buttons and activation to the
// current screen. Exactly one screen is current; g_pCurrentScreen never goes back to the
// title screen once the book screen took over. Windows-only.
#pragma once

#include "base/Platform.h"

class CScreen {
 public:
  virtual ~CScreen() = 0;
  virtual void LoadBitmaps(HWND window) = 0;
  virtual void Paint(HDC dc) = 0;
  virtual void Activate(HWND window) = 0;
  virtual void Deactivate() = 0;
  virtual void DrawItem(const DRAWITEMSTRUCT* item, int id) = 0;
  // trackedState is the slot button's own mouse state (0 to 3).
  virtual int DrawSlot(const DRAWITEMSTRUCT* item, int id, int trackedState) = 0;
  virtual void ReleasePressedSlot() = 0;
};

// Null at load; the title screen from WM_CREATE, the book screen from the start command.
extern CScreen* g_pCurrentScreen;
