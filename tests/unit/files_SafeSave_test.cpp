// Replacing a file only once its new contents are complete: the old file survives every
// failure, and the temporary file never stays behind.
#include "files/SafeSave.h"

#include "base/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/CoreTestFiles.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a directory of its own in which the target already holds twelve bytes of old
// contents. Tests can therefore tell a replaced file from one left alone.
class SafeSave : public ::testing::Test {
 protected:
  SafeSave() {
    // The clock and the test's name together keep runs apart; a directory left over under the same
    // name is cleared before use.
    dir = fs::temp_directory_path() /
          ("vellora-safesave-" + std::to_string(static_cast<long>(timeGetTime())) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    target = (dir / "page01.sav").string();
    Write(target, "old contents");
  }
  ~SafeSave() override {
    // With an error code remove_all reports failure instead of throwing, and an exception leaving
    // a destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The stream is closed on return, so the bytes have left its buffer before a Commit that follows
  // compares sizes.
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
  }
  fs::path dir;
  std::string target;
};

TEST_F(SafeSave, CompleteContentsReplaceTheFile) {
  CSafeSave save(target);
  EXPECT_EQ(target + ".tmp", save.GetTempFilePath());
  Write(save.GetTempFilePath(), "new");
  EXPECT_TRUE(save.Commit(3));
  EXPECT_EQ("new", coretest::ReadText(target));
  EXPECT_FALSE(fs::exists(save.GetTempFilePath()));
}

TEST_F(SafeSave, AnyFailureKeepsTheOldFileAndDropsTheTemporaryOne) {
  struct Case {
    const char* name;
    bool writeTemp;
    // The byte count handed to Commit. "new" is 3 bytes long, so expecting 4 looks like a write
    // that lost its last byte.
    long long expected;
  } const cases[] = {
      {"a write was lost when the stream closed", true, 4},
      {"nothing was written at all", false, 3},
  };
  for (const Case& c : cases) {
    // Kept outside the block because the path is still needed once the save object is gone.
    std::string temp;
    {
      CSafeSave save(target);
      temp = save.GetTempFilePath();
      if (c.writeTemp) Write(temp, "new");
      EXPECT_FALSE(save.Commit(c.expected)) << c.name;
    }
    EXPECT_EQ("old contents", coretest::ReadText(target)) << c.name;
    EXPECT_FALSE(fs::exists(temp)) << c.name;
  }
}

TEST_F(SafeSave, AWriterThatGivesUpLeavesNothingBehind) {
  std::string temp;
  {
    // Commit is not called here, so removing the temporary file is left to the end of the object's
    // life, which the inner block brings about before the checks.
    CSafeSave save(target);
    temp = save.GetTempFilePath();
    Write(temp, "half");
  }
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_EQ("old contents", coretest::ReadText(target));
}

TEST_F(SafeSave, AFileThatWasNeverThereIsCreated) {
  const std::string fresh = (dir / "page02.sav").string();
  CSafeSave save(fresh);
  Write(save.GetTempFilePath(), "abc");
  EXPECT_TRUE(save.Commit(3));
  EXPECT_EQ("abc", coretest::ReadText(fresh));
}

}  // namespace

namespace {

// A page file not read whole is moved aside in a folder of any letters, as every other file
// call of the program takes them.
TEST_F(SafeSave, AFileIsMovedAsideWhateverTheLettersOfItsFolder) {
  const fs::path folder = dir / fs::u8path("Дети 图画 ✨");
  fs::create_directories(folder);
  {
    std::ofstream f(folder / "page01.sav", std::ios::binary);
    f << "foreign";
  }
  std::string movedTo;
  // The path goes in as UTF-8, and movedTo comes back the same way: the whole old path with the
  // suffix added after ".sav".
  ASSERT_TRUE(CSafeSave::MoveAside((folder / "page01.sav").u8string(), ".unreadable", movedTo));
  EXPECT_EQ((folder / "page01.sav.unreadable").u8string(), movedTo);
  EXPECT_FALSE(fs::exists(folder / "page01.sav"));
  std::ifstream moved(folder / "page01.sav.unreadable", std::ios::binary);
  EXPECT_EQ("foreign",
            std::string(std::istreambuf_iterator<char>(moved), std::istreambuf_iterator<char>()));
}

}  // namespace
