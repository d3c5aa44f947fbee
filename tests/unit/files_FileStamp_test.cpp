// File stamps: equal while a file stays as it was, different once it is written, replaced or
// removed; trusted (settled) only once its last write lies well in the past, since a write in
// the same grain of the file system's clock can leave its time as it was.
#include "files/FileStamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/CoreTestFiles.h"

namespace {

namespace fs = std::filesystem;
using coretest::Bytes;
using coretest::WriteBytes;

// The file's last write put an hour back, as for a data file installed long ago.
void Age(const fs::path& path) {
  fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
}

CFileStamp Stamp(const fs::path& path) {
  CFileStamp stamp;
  EXPECT_TRUE(stamp.Take(path.string())) << path;
  return stamp;
}

TEST(FileStamp, NoStampForWhatIsNoFile) {
  coretest::TempDir dir;
  fs::create_directories(dir.Path() / "folder");
  for (const char* name : {"missing.dat", "folder"}) {
    CFileStamp stamp;
    EXPECT_FALSE(stamp.Take((dir.Path() / name).string())) << name;
    EXPECT_FALSE(stamp.IsSettled()) << name;
    EXPECT_EQ(CFileStamp(), stamp) << name;
  }
}

TEST(FileStamp, AJustWrittenFileIsNotSettledAnOldOneIs) {
  coretest::TempDir dir;
  const fs::path file = dir.Path() / "p0001.dat";
  WriteBytes(file, Bytes(100, 7));
  EXPECT_FALSE(Stamp(file).IsSettled());
  Age(file);
  EXPECT_TRUE(Stamp(file).IsSettled());
  EXPECT_EQ(Stamp(file), Stamp(file));
}

TEST(FileStamp, EveryChangeOfASettledFileChangesItsStamp) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& dir)> change;
  } const cases[] = {
      {"rewritten, same size",
       [](const fs::path& f, const fs::path&) { WriteBytes(f, Bytes(100, 8)); }},
      {"rewritten, other size",
       [](const fs::path& f, const fs::path&) { WriteBytes(f, Bytes(99, 7)); }},
      {"emptied", [](const fs::path& f, const fs::path&) { WriteBytes(f, Bytes()); }},
      {"replaced by a new file",
       [](const fs::path& f, const fs::path& d) {
         WriteBytes(d / "new.dat", Bytes(100, 9));
         fs::rename(d / "new.dat", f);
       }},
      {"its time set to another old one",
       [](const fs::path& f, const fs::path&) {
         fs::last_write_time(f, fs::last_write_time(f) - std::chrono::hours(2));
       }},
  };
  for (const Case& c : cases) {
    coretest::TempDir dir;
    const fs::path file = dir.Path() / "p0001.dat";
    WriteBytes(file, Bytes(100, 7));
    Age(file);
    const CFileStamp before = Stamp(file);
    ASSERT_TRUE(before.IsSettled()) << c.name;
    c.change(file, dir.Path());
    EXPECT_NE(before, Stamp(file)) << c.name;
  }
  coretest::TempDir dir;
  const fs::path file = dir.Path() / "p0001.dat";
  WriteBytes(file, Bytes(100, 7));
  Age(file);
  const CFileStamp before = Stamp(file);
  fs::remove(file);
  CFileStamp gone;
  EXPECT_FALSE(gone.Take(file.string()));
  EXPECT_NE(before, gone);
}

}  // namespace
