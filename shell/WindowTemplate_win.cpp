/*
 * Keeps the arguments of RegisterClassExA and CreateWindowExA in fields that callers can change
 * until the call is made. The class must be registered before Create, under the same name and
 * instance. Names and titles are kept as pointers, so their text must live until the call that
 * uses them.
 */
#include "shell/WindowTemplate.h"

#include <cstring>

CWindowTemplate::CWindowTemplate()
    : m_dwExStyle(0),
      m_pszClassName(nullptr),
      m_pszTitle(nullptr),
      m_dwStyle(0),
      m_nX(0),
      m_nY(0),
      m_nWidth(0),
      m_nHeight(0),
      m_hParent(nullptr),
      m_hMenu(nullptr),
      m_hInstance(nullptr),
      m_pParam(nullptr),
      m_hWnd(nullptr) {
  std::memset(&m_wc, 0, sizeof m_wc);
}

void CWindowTemplate::DescribeClass(WNDPROC wndProc, const char* className, HINSTANCE instance) {
  // Clearing again drops overrides left from an earlier description.
  std::memset(&m_wc, 0, sizeof m_wc);
  m_wc.cbSize = sizeof m_wc;
  m_wc.style = CS_HREDRAW | CS_VREDRAW;
  m_wc.lpfnWndProc = wndProc;
  m_wc.cbClsExtra = 0;
  m_wc.cbWndExtra = 0;
  m_wc.hInstance = instance;
  m_wc.hIcon = nullptr;
  m_wc.hCursor = nullptr;
  m_wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  m_wc.lpszMenuName = nullptr;
  m_wc.lpszClassName = className;
  m_wc.hIconSm = nullptr;
}

void CWindowTemplate::DescribeCreation(const char* className, HINSTANCE instance, HWND parent) {
  m_dwExStyle = 0;
  m_pszClassName = className;
  m_pszTitle = nullptr;
  m_dwStyle = WS_MAXIMIZE | WS_OVERLAPPEDWINDOW;
  // CW_USEDEFAULT here lets the system choose both coordinates, and in the width both sizes. It
  // works only for overlapped windows, so a popup or child style needs explicit values.
  m_nX = CW_USEDEFAULT;
  m_nY = 0;
  m_nWidth = CW_USEDEFAULT;
  m_nHeight = 0;
  m_hParent = parent;
  m_hMenu = nullptr;
  m_hInstance = instance;
  m_pParam = nullptr;
  m_hWnd = nullptr;
}

ATOM CWindowTemplate::Register() const { return RegisterClassExA(&m_wc); }

HWND CWindowTemplate::Create(const char* title) {
  m_pszTitle = title;
  // WM_CREATE is handled before this call returns, so m_hWnd isn't yet set during it; on failure
  // it becomes null.
  m_hWnd = CreateWindowExA(m_dwExStyle, m_pszClassName, m_pszTitle, m_dwStyle, m_nX, m_nY, m_nWidth,
                           m_nHeight, m_hParent, m_hMenu, m_hInstance, m_pParam);
  return m_hWnd;
}
