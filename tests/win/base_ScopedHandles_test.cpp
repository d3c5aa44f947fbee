// Every owner lets its handle go when it goes out of scope, and only then; a handle handed on
// with release() stays the caller's.
#include "base/ScopedHandles.h"

#include <gtest/gtest.h>

namespace {

// GetHandleInformation fails for a value that is not in this process's handle table, so zero here
// means closed. Windows may reuse a closed value, so ask before another handle is opened.
bool IsOpenHandle(HANDLE h) {
  DWORD flags = 0;
  return GetHandleInformation(h, &flags) != 0;
}

TEST(ScopedHandles, KernelHandleIsClosedOnceAndSaysWhetherThatWorked) {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(nullptr, event);
  {
    CKernelHandle owner(event);
    EXPECT_TRUE(owner.valid());
    EXPECT_TRUE(IsOpenHandle(event));
  }
  EXPECT_FALSE(IsOpenHandle(event));

  CKernelHandle early(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  const HANDLE h = early.get();
  EXPECT_TRUE(early.close());
  EXPECT_FALSE(IsOpenHandle(h));
  EXPECT_FALSE(early.valid());
  EXPECT_TRUE(early.close());  // nothing left to close
}

TEST(ScopedHandles, NoneOfTheKernelsNoHandleValuesIsClosed) {
  // Win32 calls report failure with either value: CreateEventA with null, CreateFileA with
  // INVALID_HANDLE_VALUE. The owner has to take both as empty, and closing an empty owner counts
  // as success.
  for (HANDLE none : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
    CKernelHandle owner(none);
    EXPECT_FALSE(owner.valid());
    EXPECT_TRUE(owner.close());
  }
}

TEST(ScopedHandles, GlobalMemoryIsUnlockedAndFreedUnlessHandedOn) {
  // Only a moveable block keeps a lock count; with a fixed one the count of 1 expected below would
  // read 0.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(nullptr, block);
  {
    CGlobalMemory owner(block);
    {
      CGlobalLock<char> locked(owner);
      ASSERT_NE(nullptr, locked.get());
      EXPECT_EQ(1u, GlobalFlags(block) & GMEM_LOCKCOUNT);
    }
    EXPECT_EQ(0u, GlobalFlags(block) & GMEM_LOCKCOUNT);
  }
  // GlobalFlags answers GMEM_INVALID_HANDLE for a block that has been freed.
  EXPECT_EQ(UINT(GMEM_INVALID_HANDLE), GlobalFlags(block));

  HGLOBAL kept = nullptr;
  {
    CGlobalMemory owner(GlobalAlloc(GMEM_MOVEABLE, 16));
    kept = owner.release();
  }
  EXPECT_NE(UINT(GMEM_INVALID_HANDLE), GlobalFlags(kept));
  GlobalFree(kept);
}

TEST(ScopedHandles, OwnedDeviceContextIsDeletedUnlessHandedOn) {
  HDC dc = CreateCompatibleDC(nullptr);
  { COwnedDC owner(dc); }
  // GetObjectType gives 0 once the handle no longer names a GDI object.
  EXPECT_EQ(0u, GetObjectType(dc));

  HDC kept = nullptr;
  {
    COwnedDC owner(CreateCompatibleDC(nullptr));
    kept = owner.release();
  }
  EXPECT_NE(0u, GetObjectType(kept));
  DeleteDC(kept);
}

TEST(ScopedHandles, PaintDeviceContextValidatesTheWindowWhenItGoes) {
  // The window must be visible, since a hidden one collects no update region.
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, window);
  InvalidateRect(window, nullptr, FALSE);
  // Without a pending region here, the last check would pass whatever CPaintDC did.
  ASSERT_TRUE(GetUpdateRect(window, nullptr, FALSE));
  {
    CPaintDC dc(window);
    EXPECT_NE(nullptr, dc.get());
  }
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
  DestroyWindow(window);
}

}  // namespace
