// The data file tables and the missing-file check's order and report.
#include "files/DataFiles.h"

#include <gtest/gtest.h>

#include "tests/support/CoreTestFiles.h"
#include "tests/support/DataFileNames.h"

namespace {

using coretest::TempDir;

// Pins the file name tables to their slots, then checks how missing files are found and reported.
// The fixture fills a temporary data2 directory with the full set; tests remove or replace files,
// run the check and compare the reported path. The check takes the directory as an argument, so
// these tests leave the current directory alone.
TEST(DataFileTables, NamesFollowCategoryAndSlot) {
  EXPECT_EQ("\\data2\\s0101.dat", g_astrStickerFiles[0]);
  EXPECT_EQ("\\data2\\s0128.dat", g_astrStickerFiles[27]);
  EXPECT_EQ("\\data2\\s0201.dat", g_astrStickerFiles[28]);
  // The slot is (category - 1) * 28 + (number - 1): for s0428 that is 3 * 28 + 27 = 111.
  EXPECT_EQ("\\data2\\s0428.dat", g_astrStickerFiles[(4 - 1) * 28 + 27]);
  EXPECT_EQ("\\data2\\s0828.dat", g_astrStickerFiles[223]);
  EXPECT_EQ("\\data2\\b0101.dat", g_astrSheetFiles[0]);
  EXPECT_EQ("\\data2\\b0503.dat", g_astrSheetFiles[(5 - 1) * 28 + 2]);
  EXPECT_EQ("\\data2\\b0828.dat", g_astrSheetFiles[223]);
  // The slots do not follow the file numbers, so the order is spelled out here.
  const char* commands[] = {"b0015", "b0014", "b0001", "b0003", "b0016", "b0012", "b0018", "b0002"};
  for (int i = 0; i < COMMAND_BUTTON_COUNT; ++i)
    EXPECT_EQ(std::string("\\data2\\") + commands[i] + ".dat", g_astrCommandButtonFiles[i]);
  EXPECT_EQ("\\data2\\b0004.dat", g_astrCategoryTabFiles[0]);
  EXPECT_EQ("\\data2\\b0011.dat", g_astrCategoryTabFiles[7]);
  // Backgrounds count from 0, so the slot equals the number in the name.
  EXPECT_EQ("\\data2\\p0001.dat", g_astrBackgroundFiles[1]);
  // Slot 0 holds buy_me.sav, which is why page02.sav sits in slot 2 and not in slot 1.
  EXPECT_EQ("\\save2\\buy_me.sav", g_astrSaveFiles[0]);
  EXPECT_EQ("\\save2\\page02.sav", g_astrSaveFiles[2]);
}

// All 474 data files in a temp directory.
class MissingFileCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::fs::create_directory(m_dir / "data2");
    for (const std::string& name : AllNames()) Touch(name);
  }
  static std::vector<std::string> AllNames() { return coretest::AllDataFileNames(); }
  // "\data2\x.dat" -> <dir>/data2/x.dat
  coretest::fs::path OnDisk(const std::string& name) const {
    // Drops the 7 characters of the prefix and joins the rest as a path, so that the backslashes
    // are not taken as part of a file name where they are no separator.
    return m_dir / "data2" / name.substr(std::string("\\data2\\").size());
  }
  void Touch(const std::string& name) { coretest::WriteBytes(OnDisk(name), {'V', '2'}); }
  void Remove(const std::string& name) { coretest::fs::remove(OnDisk(name)); }
  std::string Check() {
    // A new object for each call, so no result carries over from an earlier check.
    CCheckFile check;
    check.CheckMissingFiles(m_dir.Str());
    // The flag and the path must agree: a path is given exactly when a file is missing.
    EXPECT_EQ(check.IsFileMissing() != 0, !check.GetMissingFile().empty());
    return check.GetMissingFile();
  }
  TempDir m_dir;
};

TEST_F(MissingFileCheck, AllPresentStartsAndOnlyDataFilesCount) {
  // Guards the helper's list too: a name lost from it would leave that file uncreated.
  EXPECT_EQ(474u, AllNames().size());
  // No options file and no save directory: neither is a data file.
  EXPECT_EQ("", Check());
  // A data file of length 0 is present.
  coretest::WriteBytes(OnDisk("\\data2\\b0013.dat"), {});
  EXPECT_EQ("", Check());
}

// The files to remove together, and the one of them that the check has to name, without the
// directory in front.
struct MissingCase {
  std::vector<std::string> absent;
  std::string reported;
};

// The first missing file in check order is named by its full path; nothing after it counts.
TEST_F(MissingFileCheck, NamesTheFirstMissingFileInCheckOrder) {
  // Rows with several absent files fix the order between them. Chained together they give the end
  // of the check as b0828, m0006, m0003, m0005, m0001, b0017, m0002, b0013.
  const MissingCase cases[] = {
      {{"\\data2\\s0101.dat"}, "\\data2\\s0101.dat"},
      {{"\\data2\\b0013.dat", "\\data2\\s0428.dat"}, "\\data2\\s0428.dat"},
      {{"\\data2\\m0002.dat"}, "\\data2\\m0002.dat"},
      {{"\\data2\\b0101.dat", "\\data2\\b0004.dat"}, "\\data2\\b0004.dat"},
      {{"\\data2\\b0004.dat", "\\data2\\b0002.dat"}, "\\data2\\b0002.dat"},
      {{"\\data2\\b0015.dat", "\\data2\\p0002.dat"}, "\\data2\\p0002.dat"},
      {{"\\data2\\m0006.dat", "\\data2\\b0828.dat"}, "\\data2\\b0828.dat"},
      {{"\\data2\\b0013.dat", "\\data2\\m0006.dat", "\\data2\\m0003.dat"}, "\\data2\\m0006.dat"},
      {{"\\data2\\m0002.dat", "\\data2\\b0017.dat", "\\data2\\m0001.dat"}, "\\data2\\m0001.dat"},
      {{"\\data2\\b0013.dat", "\\data2\\m0005.dat"}, "\\data2\\m0005.dat"},
      {{"\\data2\\b0013.dat"}, "\\data2\\b0013.dat"},
      // Each step before the next one.
      {{"\\data2\\p0000.dat", "\\data2\\s0828.dat"}, "\\data2\\s0828.dat"},
      {{"\\data2\\m0005.dat", "\\data2\\m0003.dat"}, "\\data2\\m0003.dat"},
      {{"\\data2\\m0001.dat", "\\data2\\m0005.dat"}, "\\data2\\m0005.dat"},
      {{"\\data2\\m0002.dat", "\\data2\\b0017.dat"}, "\\data2\\b0017.dat"},
      {{"\\data2\\b0013.dat", "\\data2\\m0002.dat"}, "\\data2\\m0002.dat"},
  };
  for (const MissingCase& c : cases) {
    for (const std::string& name : c.absent) Remove(name);
    EXPECT_EQ(m_dir.Str() + c.reported, Check());
    // Puts the files back, so the next row starts from the full set again.
    for (const std::string& name : c.absent) Touch(name);
  }
}

TEST_F(MissingFileCheck, AFolderInPlaceOfAFileIsMissing) {
  // The file has to go first, or the directory could not take its name.
  Remove("\\data2\\b0013.dat");
  coretest::fs::create_directory(OnDisk("\\data2\\b0013.dat"));
  EXPECT_EQ(m_dir.Str() + "\\data2\\b0013.dat", Check());
}

TEST_F(MissingFileCheck, ListCheckStopsAtTheFirstMissingName) {
  Remove("\\data2\\s0103.dat");
  // Also missing, but later in the table, so it must not replace s0103 as the reported path.
  Remove("\\data2\\s0105.dat");
  CFileListCheck check(m_dir.Str(), g_astrStickerFiles, STICKER_COUNT);
  EXPECT_FALSE(check.AllFound());
  EXPECT_EQ(m_dir.Str() + "\\data2\\s0103.dat", check.GetPath());
  EXPECT_STREQ(check.GetPath().c_str(), check.GetPathText());

  // The neighbours s0103 and s0105 are still missing, which must not matter to a check of one
  // name. The path is available for a file that was found, too.
  CSingleFileCheck single(m_dir.Str(), "\\data2\\s0104.dat");
  EXPECT_TRUE(single.AllFound());
  EXPECT_EQ(m_dir.Str() + "\\data2\\s0104.dat", single.GetPath());
}

}  // namespace
