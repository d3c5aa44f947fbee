// The picture cache: a data file is read once and its picture shared; what could not be loaded
// is tried again, with the same log lines; the same name under another start directory is
// another picture. A checked picture (a background) is kept only while its file stays as it
// was: every change, damage or loss of the file gives what a first read of it gives.
#include "imaging/PictureCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/StartDirectory.h"
#include "tests/support/SceneFixtures.h"

using namespace scene_test;
using ::testing::ElementsAre;

namespace {

TEST(PictureCache, AFileIsReadOnceAndItsPictureKeptWhenTheFileGoes) {
  TempDir dir;
  WriteV2File(dir / "\\data2\\s0101.dat", 6, 4, [](int x, int) { return RGB(x, 0, 200); });
  CPictureCache cache;
  std::shared_ptr<CImage24> first = cache.Load("\\data2\\s0101.dat");
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(6, first->GetWidth());
  std::filesystem::remove(dir / "\\data2\\s0101.dat");
  EXPECT_EQ(first, cache.Load("\\data2\\s0101.dat"));
  EXPECT_EQ(1, cache.GetCount());
  EXPECT_EQ(RGB(5, 0, 200), Pixel(*first, 5, 3));
  cache.Clear();
  EXPECT_EQ(nullptr, cache.Load("\\data2\\s0101.dat"));
  // Sharers keep the picture alive after the cache lets it go.
  EXPECT_EQ(6, first->GetWidth());
}

TEST(PictureCache, AFailedLoadIsTriedAgainWithTheSameLogLines) {
  TempDir dir;
  CPictureCache cache;
  std::filesystem::create_directories(dir.path() / "data2");
  WriteBytes(dir / "\\data2\\bad.dat", std::vector<unsigned char>(60, 'x'));
  for (int attempt = 0; attempt < 2; ++attempt) {
    dir.ClearLog();
    EXPECT_EQ(nullptr, cache.Load("\\data2\\missing.dat"));
    EXPECT_EQ(nullptr, cache.Load("\\data2\\bad.dat"));
    EXPECT_THAT(dir.LogLines(),
                ElementsAre("Failed to open file", "Not a bitmap file", "Failed to load file"))
        << "attempt " << attempt;
  }
  EXPECT_EQ(0, cache.GetCount());
  WriteV2File(dir / "\\data2\\missing.dat", 3, 2, [](int, int) { return RGB(1, 2, 3); });
  ASSERT_NE(nullptr, cache.Load("\\data2\\missing.dat"));
}

TEST(PictureCache, TheSameNameUnderAnotherStartDirectoryIsAnotherPicture) {
  TempDir one;
  WriteV2File(one / "\\data2\\s0101.dat", 6, 4, [](int, int) { return RGB(1, 1, 1); });
  CPictureCache cache;
  std::shared_ptr<CImage24> first = cache.Load("\\data2\\s0101.dat");
  TempDir two;
  WriteV2File(two / "\\data2\\s0101.dat", 9, 2, [](int, int) { return RGB(2, 2, 2); });
  std::shared_ptr<CImage24> second = cache.Load("\\data2\\s0101.dat");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(6, first->GetWidth());
  EXPECT_EQ(9, second->GetWidth());
}

// The file's last write an hour back, as for a background installed long ago.
void Age(const std::filesystem::path& path) {
  std::filesystem::last_write_time(path,
                                   std::filesystem::last_write_time(path) - std::chrono::hours(1));
}

void WriteBackground(const std::filesystem::path& path, int tag) {
  WriteV2File(path, 7, 5, [tag](int x, int y) { return Tagged(x, y, tag); });
}

TEST(PictureCache, ACheckedPictureIsKeptWhileItsFileStaysAsItWas) {
  TempDir dir;
  WriteBackground(dir / "\\data2\\p0001.dat", 1);
  Age(dir / "\\data2\\p0001.dat");
  CPictureCache cache;
  std::shared_ptr<CImage24> first = cache.LoadChecked("\\data2\\p0001.dat");
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, cache.LoadChecked("\\data2\\p0001.dat"));
  EXPECT_EQ(Tagged(6, 4, 1), Pixel(*first, 6, 4));
  // Load and LoadChecked keep pictures of their own.
  EXPECT_NE(first, cache.Load("\\data2\\p0001.dat"));
  EXPECT_EQ(2, cache.GetCount());
}

TEST(PictureCache, ACheckedPictureWhoseFileChangedIsReadAgainAsTheFirstTime) {
  const char* const name = "\\data2\\p0001.dat";
  const std::vector<std::string> failedOpen = {"Failed to open file"};
  const std::vector<std::string> notAPicture = {"Not a bitmap file", "Failed to load file"};
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> change;
    int tag;  // of the picture read afterwards; 0: none loads
    std::vector<std::string> log;
  } const cases[] = {
      {"rewritten with other pixels",
       [](const std::filesystem::path& f) { WriteBackground(f, 2); },
       2,
       {}},
      {"rewritten and aged again",
       [](const std::filesystem::path& f) {
         WriteBackground(f, 3);
         std::filesystem::last_write_time(
             f, std::filesystem::last_write_time(f) - std::chrono::hours(3));
       },
       3,
       {}},
      {"damaged",
       [](const std::filesystem::path& f) { WriteBytes(f, std::vector<unsigned char>(60, 'x')); },
       0, notAPicture},
      {"removed", [](const std::filesystem::path& f) { std::filesystem::remove(f); }, 0,
       failedOpen},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteBackground(dir / name, 1);
    Age(dir / name);
    CPictureCache cache;
    ASSERT_NE(nullptr, cache.LoadChecked(name)) << c.what;
    c.change(dir / name);
    // Twice: whatever the changed file gives, it gives at every request.
    for (int attempt = 0; attempt < 2; ++attempt) {
      dir.ClearLog();
      std::shared_ptr<CImage24> now = cache.LoadChecked(name);
      EXPECT_EQ(c.log, dir.LogLines()) << c.what << ", attempt " << attempt;
      if (!c.tag) {
        EXPECT_EQ(nullptr, now) << c.what;
        continue;
      }
      ASSERT_NE(nullptr, now) << c.what;
      EXPECT_EQ(Tagged(6, 4, c.tag), Pixel(*now, 6, 4)) << c.what;
    }
  }
}

// A file written just now may be written again within the same tick of the file system's clock
// without its time changing: such a file is read at every request.
TEST(PictureCache, ACheckedPictureOfAJustWrittenFileIsReadEveryTime) {
  TempDir dir;
  CPictureCache cache;
  for (int tag = 1; tag <= 3; ++tag) {
    WriteBackground(dir / "\\data2\\p0001.dat", tag);
    std::shared_ptr<CImage24> now = cache.LoadChecked("\\data2\\p0001.dat");
    ASSERT_NE(nullptr, now);
    EXPECT_EQ(Tagged(6, 4, tag), Pixel(*now, 6, 4)) << tag;
  }
  EXPECT_EQ(0, cache.GetCount());
}

}  // namespace
