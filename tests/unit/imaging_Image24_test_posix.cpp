// The image reader's hold on a file it could not map, counted in the process's descriptors.
#include "imaging/Image24.h"

#include <gtest/gtest.h>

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

}  // namespace
