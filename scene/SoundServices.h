// CSoundServices: the sound effects, for whoever makes a sound: the scene view on a drop, the
// book screen on a tab or a peel, the shell's commands. The program plays them as resources of
// its module (shell/ProgramSound_win.cpp); tests record them. The interface owns nothing.
#pragma once

#include "base/Platform.h"

class CSoundServices {
 public:
  virtual ~CSoundServices() {}
  // Sound effect `index` (SOUND_* of resources/Assets.h) for the window's module; an index
  // outside the table is silent.
  virtual void PlaySound(HWND window, int index) = 0;
};
