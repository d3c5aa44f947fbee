// CWindowServices: the few Win32 calls on windows and the mouse whose effect is part of the
// program's behaviour, so that tests see them: messages and boxes, focus and the keyboard's
// state, mouse capture, the cursor's confinement and place, the scene window. The scene view
// uses the mouse's part, the shell the rest. The program makes the calls
// (shell/ProgramWindow_win.cpp); tests record. The interface owns nothing.
#pragma once

#include <string>

#include "base/Platform.h"

class CWindowServices {
 public:
  virtual ~CWindowServices() {}

  virtual void ShowError(HWND owner, const char* text) = 0;
  // A message for the parent that is no error (UTF-8 text).
  virtual void ShowNotice(HWND owner, const std::string& text) = 0;
  virtual void Post(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Handles the screen activation posted to wnd and paints wnd and its children now.
  virtual void ShowNow(HWND wnd) = 0;
  // Loads the library of the display mode switch; nothing shows.
  virtual void LoadDisplayLibrary() = 0;
  // The virtual key of the first key-down waiting in the thread's queue, 0 when none waits.
  virtual UINT NextWaitingKey() = 0;
  // Whether the key (VK_CONTROL, VK_SHIFT) was held when the key being handled went down.
  virtual bool IsKeyHeld(int vk) = 0;
  virtual HWND GetFocusWindow() = 0;
  virtual void Focus(HWND wnd) = 0;
  virtual void DestroyMainWindow(HWND wnd) = 0;

  virtual void Capture(HWND wnd) = 0;
  virtual void ReleaseMouse() = 0;
  // Keeps the cursor inside the window's client area, wherever the window is on the screen.
  virtual void ConfineCursor(HWND window) = 0;
  virtual void FreeCursor() = 0;
  // Puts the cursor at a client point of the window.
  virtual void SetCursorToClientPoint(HWND window, int x, int y) = 0;
  // The scene window, or null before it exists.
  virtual HWND GetSceneWindow() = 0;
};
