// The conversion at work on the system's own calls: names in any letters and paths past
// MAX_PATH are made, written, read and found.
#include "base/FileCalls.h"
#include "base/WidePath.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Makes real folders and files under a root in the temp folder that belongs to this process, using
// the wide-path calls under test. Made records each item once it exists, with a flag telling
// folder from file, and TearDown walks those records backwards before it removes the root. A
// separate test without the fixture compares ProgramFolder with the folder of the running module's
// own file name.
class WidePathFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1] = L"";
    ASSERT_NE(0u, GetTempPathW(MAX_PATH + 1, temp));
    // GetTempPathW's result already ends in a backslash, so none is added; the process id keeps
    // runs at the same time apart.
    m_strRoot = Utf8FromWide(temp) + "wide-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateOneDirectory(m_strRoot));
  }
  void TearDown() override {
    // RemoveDirectoryW takes only an empty folder, so what was made last, deepest in the tree, has
    // to go first.
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) {
      if (!it->second)
        DeleteFileW(WidePath(it->first).c_str());
      else
        RemoveDirectoryW(WidePath(it->first).c_str());
    }
    RemoveDirectoryW(WidePath(m_strRoot).c_str());
  }
  void Made(const std::string& path, bool directory) { m_made.push_back({path, directory}); }

  std::string m_strRoot;
  std::vector<std::pair<std::string, bool>> m_made;
};

TEST_F(WidePathFiles, FoldersInAnyLettersAndPastMaxPathHoldFiles) {
  // Дети 图画 ✨, then parts of 100 letters until the save's temporary file is past MAX_PATH.
  std::string folder =
      m_strRoot + "\\\xD0\x94\xD0\xB5\xD1\x82\xD0\xB8 \xE5\x9B\xBE\xE7\x94\xBB \xE2\x9C\xA8";
  ASSERT_TRUE(CreateOneDirectory(folder));
  Made(folder, true);
  // Each pass adds 101 units and makes that level before the next one needs it as its parent.
  while (Utf16FromUtf8(folder).size() < 300) {
    folder += "\\" + std::string(100, 'x');
    ASSERT_TRUE(CreateOneDirectory(folder)) << GetLastError();
    Made(folder, true);
  }
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, PathAttributes(folder));
  EXPECT_TRUE(PathAttributes(folder) & FILE_ATTRIBUTE_DIRECTORY);

  const std::string log = folder + "\\log.txt";
  FILE* file = OpenCFile(log, "a+");
  ASSERT_NE(nullptr, file);
  fputs("line\n", file);
  fclose(file);
  Made(log, false);

  const std::string page = folder + "\\page01.sav.tmp";
  {
    // The end of this block closes the buffer, which writes out the two bytes and releases the
    // file before it is moved.
    std::filebuf out;
    ASSERT_TRUE(OpenStreamBuffer(out, page, std::ios::out | std::ios::binary | std::ios::trunc));
    out.sputn("VS", 2);
  }
  Made(page, false);
  const std::string moved = folder + "\\page01.sav";
  ASSERT_TRUE(MoveFileExW(WidePath(page).c_str(), WidePath(moved).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  // The record takes the new name; under the old one TearDown would miss the file and every folder
  // above it would stay.
  m_made.back().first = moved;
  std::filebuf in;
  ASSERT_TRUE(OpenStreamBuffer(in, moved, std::ios::in | std::ios::binary));
  char got[3] = "";
  EXPECT_EQ(2, in.sgetn(got, 2));
  EXPECT_STREQ("VS", got);

  // By its folder's wide name as the system lists it: the letters were not turned into "?".
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(WidePath(m_strRoot + "\\*\xE2\x9C\xA8").c_str(), &found);
  ASSERT_NE(INVALID_HANDLE_VALUE, search);
  FindClose(search);
  EXPECT_EQ(std::wstring(L"\u0414\u0435\u0442\u0438 \u56FE\u753B \u2728"), found.cFileName);

  // Length past MAX_PATH alone does not count as too long, nor does a missing file or a missing
  // folder on the way.
  EXPECT_FALSE(PathIsTooLong(moved));
  EXPECT_FALSE(PathIsTooLong(folder + "\\absent.sav"));
  EXPECT_FALSE(PathIsTooLong(folder + "\\absent\\absent.sav"));
}

TEST(ProgramFolder, IsTheFolderOfTheProgramsFile) {
  wchar_t name[MAX_PATH * 4] = L"";
  ASSERT_NE(0u, GetModuleFileNameW(nullptr, name, MAX_PATH * 4));
  const std::string expected = FolderOfFile(Utf8FromWide(name));
  EXPECT_EQ(expected, ProgramFolder());
  // The 1 skips the separator: for C:\Album\a.exe the folder has 8 characters and the file name
  // starts at 9.
  EXPECT_NE(
      INVALID_FILE_ATTRIBUTES,
      PathAttributes(ProgramFolder() + "\\" + Utf8FromWide(name).substr(expected.size() + 1)));
}

}  // namespace
