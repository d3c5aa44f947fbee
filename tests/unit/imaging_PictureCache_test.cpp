// The picture cache: a data file is read once and its picture shared; what could not be loaded
// is tried again, with the same log lines; the same name under another start directory is
// another picture.
#include "imaging/PictureCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace
