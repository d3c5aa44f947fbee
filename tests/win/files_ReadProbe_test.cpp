// The data file check's probe answers as opening an input archive on the file does, on every
// kind of name the check can meet.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/support/ScreensFixtures.h"
#include "files/Archive.h"
#include "files/ReadProbe.h"

using namespace screens_test;

namespace {

bool ArchiveOpens(const std::string& path) {
  try {
    CInArchive probe(path);
  } catch (...) {
    return false;
  }
  return true;
}

TEST(ReadProbe, AnswersAsTheArchiveOpen) {
  ScratchDir dir;
  const std::string plain = dir.Write("plain.dat", {1, 2, 3});
  const std::string empty = dir.Write("empty.dat", {});
  const std::string readOnly = dir.Write("readonly.dat", {4});
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
  const std::string held = dir.Write("held.dat", {5});
  const std::string shared = dir.Write("shared.dat", {6});
  const std::string folder = dir.path() + "\\folder.dat";
  CreateDirectoryA(folder.c_str(), nullptr);
  // Another open that lets nobody else in, and one that lets others read and write.
  HANDLE exclusive = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE open = CreateFileA(shared.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  ASSERT_NE(open, INVALID_HANDLE_VALUE);

  struct Case {
    std::string path;
    bool opens;
  };
  for (const Case& c :
       {Case{plain, true}, Case{empty, true}, Case{readOnly, true}, Case{shared, true},
        Case{held, false}, Case{folder, false}, Case{dir.path() + "\\missing.dat", false},
        Case{dir.path() + "\\nowhere\\missing.dat", false}, Case{"", false}}) {
    EXPECT_EQ(CanOpenForReading(c.path), c.opens) << c.path;
    EXPECT_EQ(CanOpenForReading(c.path), ArchiveOpens(c.path)) << c.path;
  }

  CloseHandle(exclusive);
  CloseHandle(open);
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryA(folder.c_str());
}

}  // namespace
