// CFullScreenApplication: the application whose display runs at its own logical size.
//
// After the base level has made the main window, the display is switched through DirectDraw
// (exclusive full screen, width x height x 32); the destructor restores the previous mode and
// releases the interface. Nothing is drawn through DirectDraw.
#pragma once

#include "shell/Application.h"

class CFullScreenApplication : public CApplication {
 public:
  CFullScreenApplication(WNDPROC wndProc, const char* className, const char* title,
                         HINSTANCE instance, int showCommand, int largeIconId, int smallIconId,
                         int width, int height, DWORD style);
  ~CFullScreenApplication() override;

  // Loads DirectDraw's library, which the program does not import so that it can start while
  // other work waits (the data file check); the mode switch loads it if nothing did before.
  // Only on the thread that makes the window: Wine's loader hangs when another thread loads it.
  static void LoadDisplayLibrary();

  // 1 when the mode was set; each failing step logs its line and leaves the interface kept.
  int SetMode(HWND wnd, int width, int height);
  // Always 0. The interface is released only after a successful restore.
  int RestoreMode();
};
