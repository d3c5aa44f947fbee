// Natively the stamp also holds the inode: a file replaced by another of the same size that is
// then given the old one's time is told apart too.
#include "files/FileStamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/support/CoreTestFiles.h"

namespace {

namespace fs = std::filesystem;
using coretest::Bytes;
using coretest::WriteBytes;

TEST(FileStampPosix, AFileReplacedAndGivenTheOldTimeIsStillAnotherFile) {
  coretest::TempDir dir;
  const fs::path file = dir.Path() / "p0001.dat";
  WriteBytes(file, Bytes(100, 7));
  const fs::file_time_type old = fs::last_write_time(file) - std::chrono::hours(1);
  fs::last_write_time(file, old);
  CFileStamp before;
  ASSERT_TRUE(before.Take(file.string()));
  WriteBytes(dir.Path() / "new.dat", Bytes(100, 9));
  fs::last_write_time(dir.Path() / "new.dat", old);
  fs::rename(dir.Path() / "new.dat", file);
  CFileStamp after;
  ASSERT_TRUE(after.Take(file.string()));
  EXPECT_NE(before, after);
}

}  // namespace
