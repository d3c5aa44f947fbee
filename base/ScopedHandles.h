// Small owners for every kind of handle the program holds, so that an early return never
// leaks a device context, a kernel object or a memory block, nor leaves a bitmap selected.
// Windows-only: include from _win.cpp files.
//
// CScreenDC       GetDC / ReleaseDC of a window (null window: the screen)
// CPaintDC        BeginPaint / EndPaint of a window
// CMemoryDC       CreateCompatibleDC / DeleteDC
// COwnedDC        DeleteDC of a device context handed over (a printer's)
// CSelectObject   SelectObject, with the previous object selected back on destruction
// CGdiObject<T>   DeleteObject of a bitmap, brush, pen or region    (base/PortableHandles.h)
// CKernelHandle   CloseHandle of a file, mutex or file mapping       (base/PortableHandles.h)
// CMappedView     UnmapViewOfFile of a view of a file mapping        (base/PortableHandles.h)
// CGlobalMemory   GlobalFree of a movable memory block
// CGlobalLock<T>  GlobalLock / GlobalUnlock of such a block
//
// The MIDI output handle is opened and closed through the audio's device seam, so its owner,
// CMidiOutHandle, lives beside that seam in audio/MidiDevice.h.
//
// Owners whose release can fail (CKernelHandle, CMappedView) also release on request and say
// whether that worked, for callers that must report it; the destructor then has nothing left.
// Those two and CGdiObject build on both platforms, since portable classes hold them as members;
// their release is the platform's (base/PortableHandles_win.cpp, base/PortableHandles_posix.cpp).
//
// These files are the only ones of the program that release a handle: scripts/check-owners.py
// fails the tests when a release call appears anywhere else.
#pragma once

#include "base/PortableHandles.h"
#include "base/Platform.h"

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

class CPaintDC {
 public:
  explicit CPaintDC(HWND hwnd) : m_hWnd(hwnd), m_ps{}, m_hDC(BeginPaint(hwnd, &m_ps)) {}
  ~CPaintDC() { EndPaint(m_hWnd, &m_ps); }
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;
  HDC get() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  const PAINTSTRUCT& paint() const { return m_ps; }

 private:
  HWND m_hWnd;
  PAINTSTRUCT m_ps;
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

class COwnedDC {
 public:
  explicit COwnedDC(HDC hdc = nullptr) : m_hDC(hdc) {}
  ~COwnedDC() { reset(); }
  COwnedDC(const COwnedDC&) = delete;
  COwnedDC& operator=(const COwnedDC&) = delete;
  void reset(HDC hdc = nullptr) {
    if (m_hDC) DeleteDC(m_hDC);
    m_hDC = hdc;
  }
  HDC release() {
    HDC h = m_hDC;
    m_hDC = nullptr;
    return h;
  }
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

class CGlobalMemory {
 public:
  explicit CGlobalMemory(HGLOBAL memory = nullptr) : m_h(memory) {}
  ~CGlobalMemory() { reset(); }
  CGlobalMemory(const CGlobalMemory&) = delete;
  CGlobalMemory& operator=(const CGlobalMemory&) = delete;
  void reset(HGLOBAL memory = nullptr) {
    if (m_h) GlobalFree(m_h);
    m_h = memory;
  }
  // Hands the block to the caller, who frees it.
  HGLOBAL release() {
    HGLOBAL h = m_h;
    m_h = nullptr;
    return h;
  }
  HGLOBAL get() const { return m_h; }
  operator HGLOBAL() const { return m_h; }

 private:
  HGLOBAL m_h;
};

template <typename T>
class CGlobalLock {
 public:
  explicit CGlobalLock(HGLOBAL memory)
      : m_h(memory), m_p(memory ? static_cast<T*>(GlobalLock(memory)) : nullptr) {}
  ~CGlobalLock() {
    if (m_p) GlobalUnlock(m_h);
  }
  CGlobalLock(const CGlobalLock&) = delete;
  CGlobalLock& operator=(const CGlobalLock&) = delete;
  T* get() const { return m_p; }

 private:
  HGLOBAL m_h;
  T* m_p;
};
