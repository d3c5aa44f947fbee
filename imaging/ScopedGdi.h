// Small owners for GDI handles, so that an early return never leaks a device context or
// leaves a bitmap selected. Windows-only: include from _win.cpp files.
//
// CScreenDC       GetDC / ReleaseDC of a window (null window: the screen)
// CMemoryDC       CreateCompatibleDC / DeleteDC
// CSelectObject   SelectObject, with the previous object selected back on destruction
// CGdiObject<T>   DeleteObject of a bitmap, brush, pen or region
#pragma once

#include "shell/Platform.h"

class CScreenDC {
 public:
  explicit CScreenDC(HWND hwnd) : m_hWnd(hwnd), m_hDC(GetDC(hwnd)) {}
  ~CScreenDC() {
    if (m_hDC) ReleaseDC(m_hWnd, m_hDC);
  }
  CScreenDC(const CScreenDC&) = delete;
  CScreenDC& operator=(const CScreenDC&) = delete;
  HDC get() const { return m_hDC; }
  operator HDC() const { return m_hDC; }

 private:
  HWND m_hWnd;
  HDC m_hDC;
};

class CMemoryDC {
 public:
  explicit CMemoryDC(HDC compatibleWith) : m_hDC(CreateCompatibleDC(compatibleWith)) {}
  ~CMemoryDC() {
    if (m_hDC) DeleteDC(m_hDC);
  }
  CMemoryDC(const CMemoryDC&) = delete;
  CMemoryDC& operator=(const CMemoryDC&) = delete;
  HDC get() const { return m_hDC; }
  operator HDC() const { return m_hDC; }

 private:
  HDC m_hDC;
};

class CSelectObject {
 public:
  CSelectObject(HDC hdc, HGDIOBJ object)
      : m_hDC(hdc), m_hOld(hdc && object ? SelectObject(hdc, object) : nullptr) {}
  ~CSelectObject() {
    if (m_hOld) SelectObject(m_hDC, m_hOld);
  }
  CSelectObject(const CSelectObject&) = delete;
  CSelectObject& operator=(const CSelectObject&) = delete;
  bool ok() const { return m_hOld != nullptr; }

 private:
  HDC m_hDC;
  HGDIOBJ m_hOld;
};

template <typename T>
class CGdiObject {
 public:
  explicit CGdiObject(T handle = nullptr) : m_h(handle) {}
  ~CGdiObject() { reset(); }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  void reset(T handle = nullptr) {
    if (m_h) DeleteObject(m_h);
    m_h = handle;
  }
  T release() {
    T h = m_h;
    m_h = nullptr;
    return h;
  }
  T get() const { return m_h; }
  operator T() const { return m_h; }

 private:
  T m_h;
};
