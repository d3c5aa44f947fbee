// CWindowTemplate: one window described before it exists, and its handle afterwards.
//
// It owns nothing: the class registration and the window outlive it. Callers fill the
// defaults with DescribeClass and DescribeCreation, override fields as they need, then
// register the class and Create the window.
#pragma once

#include "base/Platform.h"

class CWindowTemplate {
 public:
  CWindowTemplate();

  // Class defaults: CS_HREDRAW | CS_VREDRAW, no extra bytes, no icons, no cursor, no menu,
  // the stock white brush.
  void DescribeClass(WNDPROC wndProc, const char* className, HINSTANCE instance);
  // Creation defaults: WS_MAXIMIZE | WS_OVERLAPPEDWINDOW at (CW_USEDEFAULT, 0), size
  // (CW_USEDEFAULT, 0), no menu, no creation parameter; the handle is cleared.
  void DescribeCreation(const char* className, HINSTANCE instance, HWND parent);
  ATOM Register() const;
  // CreateWindowEx with the twelve parameters and this title; keeps and returns the handle.
  HWND Create(const char* title);

  HWND GetHWnd() const { return m_hWnd; }

  WNDCLASSEXA m_wc;
  DWORD m_dwExStyle;
  const char* m_pszClassName;
  const char* m_pszTitle;
  DWORD m_dwStyle;
  int m_nX;
  int m_nY;
  int m_nWidth;
  int m_nHeight;
  HWND m_hParent;
  HMENU m_hMenu;
  HINSTANCE m_hInstance;
  void* m_pParam;
  HWND m_hWnd;
};
