// The owners that portable classes hold as members, so they build on both platforms: a kernel
// handle, a mapped view of a file, and a GDI object. On Windows the handle is a kernel object's
// and the view one of MapViewOfFile; natively the handle carries a file descriptor, the view is
// an mmap of the given size, and no GDI object ever exists. The release itself is the
// platform's: base/PortableHandles_win.cpp and base/PortableHandles_posix.cpp.
#pragma once

#include <stddef.h>

#include "base/Platform.h"

// CloseHandle (natively close); true when that worked.
bool ReleaseKernelHandle(HANDLE handle);
// UnmapViewOfFile (natively munmap of size bytes); true when that worked.
bool ReleaseMappedView(const void* view, size_t size);
// DeleteObject of a bitmap, brush, pen or region (natively there is none to delete).
void ReleaseGdiObject(void* object);

// Null and INVALID_HANDLE_VALUE both mean "none": CreateFile fails with the one, CreateMutex
// and CreateFileMapping with the other.
class CKernelHandle {
 public:
  explicit CKernelHandle(HANDLE handle = nullptr) : m_h(handle) {}
  ~CKernelHandle() { close(); }
  CKernelHandle(const CKernelHandle&) = delete;
  CKernelHandle& operator=(const CKernelHandle&) = delete;
  void reset(HANDLE handle = nullptr) {
    close();
    m_h = handle;
  }
  // The release's result; true when there was nothing to close. The handle is gone either way.
  bool close() {
    if (!valid()) return true;
    const bool ok = ReleaseKernelHandle(m_h);
    m_h = nullptr;
    return ok;
  }
  bool valid() const { return m_h && m_h != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return m_h; }

 private:
  HANDLE m_h;
};

class CMappedView {
 public:
  // size: the bytes mapped, which only the native unmap needs.
  explicit CMappedView(const void* view = nullptr, size_t size = 0)
      : m_pView(view), m_nSize(size) {}
  ~CMappedView() { unmap(); }
  CMappedView(const CMappedView&) = delete;
  CMappedView& operator=(const CMappedView&) = delete;
  void reset(const void* view = nullptr, size_t size = 0) {
    unmap();
    m_pView = view;
    m_nSize = size;
  }
  // The release's result; true when nothing was mapped. The view is gone either way.
  bool unmap() {
    if (!m_pView) return true;
    const bool ok = ReleaseMappedView(m_pView, m_nSize);
    m_pView = nullptr;
    m_nSize = 0;
    return ok;
  }
  const void* get() const { return m_pView; }
  explicit operator bool() const { return m_pView != nullptr; }

 private:
  const void* m_pView;
  size_t m_nSize;
};

template <typename T>
class CGdiObject {
 public:
  explicit CGdiObject(T handle = nullptr) : m_h(handle) {}
  ~CGdiObject() { reset(); }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  void reset(T handle = nullptr) {
    if (m_h) ReleaseGdiObject(m_h);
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
