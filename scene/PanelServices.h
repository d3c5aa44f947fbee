// CPanelServices: what the scene view and the shell ask of the book screen's panel: the slot
// a sticker was peeled from, the mode button shown down, and the small picture dialog over the
// panel. The program forwards to its book screen (shell/ProgramPanel_win.cpp); tests record.
// The interface owns nothing.
#pragma once

#include "base/Platform.h"

class CPanelServices {
 public:
  virtual ~CPanelServices() {}

  // The slot shown peeled shows normal again.
  virtual void ReleasePressedSlot() = 0;
  virtual void SetActiveModeButton(int id) = 0;
  // The small modal picture dialog over the named bitmap, owned by the window.
  virtual void ShowSmallDialog(HWND owner, const char* background) = 0;
};
