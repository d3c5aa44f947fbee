// The image reader's hold on a file it could not map, counted in the process's descriptors,
// and what it allocates for a file, seen through the sanitizer's allocation hooks.
#include "imaging/Image24.h"

#include <gtest/gtest.h>
#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <string>

#include "files/FileManager.h"
#include "files/StartDirectory.h"
#include "tests/support/CoreTestFiles.h"

namespace {

size_t OpenDescriptors() {
  size_t n = 0;
  for (const auto& entry : coretest::fs::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++n;
  }
  return n;
}

// A file that opens but cannot be mapped (a sysfs attribute) fails the load, and the
// descriptor the open had taken is given back.
TEST(Image24, LoadFileReleasesAFileThatCouldNotBeMapped) {
  const coretest::fs::path dir = "/sys/devices/system/cpu";
  std::error_code ec;
  if (!coretest::fs::exists(dir / "online", ec)) GTEST_SKIP() << "no sysfs here";
  const std::string saved = g_strStartDirectory;
  g_strStartDirectory = dir.string();
  CMappedFile probe(true);
  const bool mapped = probe.OpenForRead("\\online") != 0;
  probe.Close();
  if (mapped) {
    g_strStartDirectory = saved;
    GTEST_SKIP() << "sysfs attribute mapped";
  }
  const size_t before = OpenDescriptors();
  CImage24 image(2, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(0, image.LoadFile("\\online"));
  g_strStartDirectory = saved;
  EXPECT_EQ(before, OpenDescriptors());
  EXPECT_EQ(2, image.GetWidth());
}

// The largest block allocated while the hooks are on.
std::atomic<bool> g_bWatching{false};
std::atomic<size_t> g_nLargest{0};

void OnMalloc(const volatile void*, size_t size) {
  if (!g_bWatching) return;
  size_t seen = g_nLargest;
  while (size > seen && !g_nLargest.compare_exchange_weak(seen, size)) {
  }
}
void OnFree(const volatile void*) {}

size_t LargestAllocationReading(const coretest::Bytes& bytes, int* result) {
  coretest::CMemoryFile file(bytes);
  CImage24 image(32, 32);
  g_nLargest = 0;
  g_bWatching = true;
  *result = image.ReadFromFile(file);
  g_bWatching = false;
  return g_nLargest;
}

// A header that claims 20.6 MB of pixels in a file of a few bytes gets no block for them: the
// reader allocates at most what the file could fill.
TEST(Image24, NothingIsAllocatedForRowsTheFileDoesNotHold) {
  static bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  if (!installed) GTEST_SKIP() << "no allocation hooks in this build";
  coretest::Bytes header = {'V', '2'};
  for (int v : {54, 0, 54, 40, 2293800, 3}) coretest::AppendInt(header, v);
  header.push_back(1);
  header.push_back(0);
  header.push_back(24);
  header.push_back(0);
  for (int i = 0; i < 6; ++i) coretest::AppendInt(header, 0);
  ASSERT_EQ(54u, header.size());
  for (size_t length : {size_t{22}, size_t{54}, size_t{54 + 6881400 * 3 - 1}}) {
    SCOPED_TRACE(length);
    coretest::Bytes bytes = header;
    bytes.resize(length, 0x42);
    int result = -1;
    EXPECT_LE(LargestAllocationReading(bytes, &result), length);
    EXPECT_EQ(0, result);
  }
  // The whole file: one block of exactly its rows.
  coretest::Bytes whole = header;
  whole.resize(54 + 6881400 * 3, 0x42);
  int result = -1;
  EXPECT_EQ(6881400u * 3, LargestAllocationReading(whole, &result));
  EXPECT_EQ(1, result);
}

}  // namespace
