// The owners portable classes hold: a file handle is released once, when its owner goes or
// when asked, a mapped view is unmapped with its owner, and neither "no handle" value is ever
// released. Opening, mapping and asking whether something is still open are the platform's.
#include "base/PortableHandles.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestDir.h"

// A file of `size` bytes, opened for reading and writing.
HANDLE OpenProbeFile(const std::string& path, size_t size);
bool IsOpenFile(HANDLE file);
// A read-only view of the whole file; `mapping` keeps what the view needs besides the file.
const void* MapProbeFile(HANDLE file, size_t size, CKernelHandle& mapping);
bool IsMappedView(const void* view);

namespace {

using vellora_test::CTestDir;

constexpr size_t kSize = 4096;

TEST(PortableHandles, FileHandleIsReleasedOnceWhenItsOwnerGoes) {
  CTestDir dir("vellora_handles");
  const HANDLE file = OpenProbeFile((dir / "probe").string(), kSize);
  ASSERT_TRUE(IsOpenFile(file));
  {
    CKernelHandle owner(file);
    EXPECT_TRUE(owner.valid());
    EXPECT_EQ(file, owner.get());
    EXPECT_TRUE(IsOpenFile(file));
  }
  EXPECT_FALSE(IsOpenFile(file));
}

TEST(PortableHandles, FileHandleClosedOnRequestSaysSoAndLeavesNothing) {
  CTestDir dir("vellora_handles");
  CKernelHandle owner(OpenProbeFile((dir / "probe").string(), kSize));
  const HANDLE file = owner.get();
  ASSERT_TRUE(IsOpenFile(file));
  EXPECT_TRUE(owner.close());
  EXPECT_FALSE(IsOpenFile(file));
  EXPECT_FALSE(owner.valid());
  EXPECT_TRUE(owner.close());  // nothing left to close
}

TEST(PortableHandles, MappedViewIsUnmappedWithItsOwner) {
  CTestDir dir("vellora_handles");
  CKernelHandle file(OpenProbeFile((dir / "probe").string(), kSize));
  CKernelHandle mapping;
  const void* view = MapProbeFile(file.get(), kSize, mapping);
  ASSERT_NE(nullptr, view);
  ASSERT_TRUE(IsMappedView(view));
  {
    CMappedView owner(view, kSize);
    EXPECT_TRUE(static_cast<bool>(owner));
    EXPECT_EQ(view, owner.get());
  }
  EXPECT_FALSE(IsMappedView(view));

  CMappedView early(MapProbeFile(file.get(), kSize, mapping), kSize);
  const void* again = early.get();
  ASSERT_TRUE(IsMappedView(again));
  EXPECT_TRUE(early.unmap());
  EXPECT_FALSE(IsMappedView(again));
  EXPECT_FALSE(static_cast<bool>(early));
  EXPECT_TRUE(early.unmap());  // nothing left to unmap
}

TEST(PortableHandles, NoneOfTheNoHandleValuesIsReleased) {
  for (HANDLE none : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
    CKernelHandle owner(none);
    EXPECT_FALSE(owner.valid());
    EXPECT_TRUE(owner.close());
  }
  CMappedView view;
  EXPECT_FALSE(static_cast<bool>(view));
  EXPECT_TRUE(view.unmap());
  CGdiObject<HBITMAP> bitmap;
  EXPECT_EQ(nullptr, bitmap.get());
  EXPECT_EQ(nullptr, bitmap.release());
}

}  // namespace
