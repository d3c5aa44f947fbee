/*
 * Builds the main window in one pass: the class is described and registered with its icons and
 * brush, then the window gets its place, size and style, is created and is shown.
 */
#include "shell/Application.h"

CApplication::CApplication(WNDPROC wndProc, const char* className, const char* title,
                           HINSTANCE instance, int showCommand, int largeIconId, int smallIconId,
                           int width, int height, DWORD style)
    : m_hInstance(nullptr), m_pDirectDraw(nullptr) {
  m_Template.DescribeClass(wndProc, className, instance);
  m_Template.DescribeCreation(className, instance, nullptr);
  m_Template.m_wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(largeIconId));
  m_Template.m_wc.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(smallIconId));
  m_Template.m_wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  m_Template.Register();

  m_Template.m_nX = 0;
  m_Template.m_nY = 0;
  m_Template.m_nWidth = width;
  m_Template.m_nHeight = height;
  m_Template.m_dwStyle = style;
  m_Template.Create(title);  // WM_CREATE runs inside

  m_hInstance = instance;
  // The handle is null when WM_CREATE answers -1, as CMessageHandler::OnCreate does for a missing
  // data file; the object then exists without a window.
  if (getHWnd()) ShowWindow(getHWnd(), showCommand);
}

CApplication::~CApplication() {}
