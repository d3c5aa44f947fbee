// CMusicServices: what the shell asks of the music player.
// One role of CShellServices (shell/ShellServices.h); the program's implementation forwards
// to the real objects, tests plug in a recorder. The interface owns nothing.
#pragma once

#include "base/Platform.h"

class CMusicServices {
 public:
  virtual ~CMusicServices() {}

  virtual void InitMusic(HWND mainWnd) = 0;
  virtual void SetMusicActive(BOOL active) = 0;
  virtual void CloseMusic() = 0;
  // The music off, or on again, at once; the choice is kept for the next run.
  virtual void ToggleMusic() = 0;
};
