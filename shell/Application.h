// CApplication: registers the main window class and creates the main window.
//
// It owns the window's description (and through it the handle) and keeps the DirectDraw
// interface of the display-mode level (CFullScreenApplication). It does not destroy the
// window: the closing sequence does, before the application object is deleted.
#pragma once

#include "base/Platform.h"
#include "shell/WindowTemplate.h"

struct IDirectDraw;

class CApplication {
 public:
  CApplication(WNDPROC wndProc, const char* className, const char* title, HINSTANCE instance,
               int showCommand, int largeIconId, int smallIconId, int width, int height,
               DWORD style);
  virtual ~CApplication();
  CApplication(const CApplication&) = delete;
  CApplication& operator=(const CApplication&) = delete;

  HWND getHWnd() const { return m_Template.GetHWnd(); }

 protected:
  CWindowTemplate m_Template;
  HINSTANCE m_hInstance;
  IDirectDraw* m_pDirectDraw;
};
