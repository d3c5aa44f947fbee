// File objects, the start directory and the directory helpers.
#include "files/FileManager.h"

#include <gtest/gtest.h>

#include "base/NativePath.h"
#include "diag/Diagnostics.h"
#include "tests/support/CoreTestFiles.h"

namespace {

using coretest::Bytes;
using coretest::TempDir;

// Checks file objects in mapped and unmapped mode against small files of known content, then the
// start directory and the directory helpers. The fixture points the global start directory at a
// temp directory, so the names given to the open calls resolve there, and puts the old value back
// afterwards; the tests outside the fixture that change it do the same by hand. Each byte here is
// the digit of its own offset, so the content of a read also shows where it was taken from.
const Bytes kTen = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};

// Opens files of a temp directory through the start directory, as the program does.
class FileObject : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = g_strStartDirectory;
    g_strStartDirectory = m_dir.Str();
    coretest::WriteBytes(m_dir / "ten.dat", kTen);
    coretest::WriteBytes(m_dir / "empty.dat", {});
  }
  void TearDown() override { g_strStartDirectory = m_saved; }
  // The start directory and the name are joined without a separator, so the name has to bring its
  // own backslash.
  static std::string Name(const std::string& file) { return "\\" + file; }

  TempDir m_dir;
  std::string m_saved;
};

TEST_F(FileObject, EmptyFileOpensButNothingIsReadable) {
  CMappedFile file(true);
  ASSERT_NE(0, file.OpenForRead(Name("empty.dat")));
  EXPECT_EQ(0, file.GetSize());
  char buffer[4] = {'x', 'x', 'x', 'x'};
  // Starts at -1 so that the 0 expected below can only come from Read, which sets the count on
  // failure too.
  int got = -1;
  EXPECT_FALSE(file.Read(buffer, 4, &got));
  EXPECT_EQ(0, got);
  EXPECT_TRUE(file.Close());
}

// One read on a fresh object; the delivered count and the position afterwards are checked for
// failing reads as well.
struct ReadCase {
  int position;
  int count;
  bool result;
  int delivered;
  DWORD error;  // checked when the read fails
  int positionAfter;
};

TEST_F(FileObject, MappedReadDeliversWhatRemains) {
  // A mapped read that asks for too much still copies what is left: at 6 asking for 8, it delivers
  // 4 bytes, moves to 10 and returns false. A count of 0 succeeds, even at the end of the file.
  const ReadCase cases[] = {
      {6, 8, false, 4, ERROR_INVALID_PARAMETER, 10},
      {10, 1, false, 0, ERROR_INVALID_PARAMETER, 10},
      {0, 10, true, 10, 0, 10},
      {3, 0, true, 0, 0, 3},
      {10, 0, true, 0, 0, 10},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at " << c.position << " read " << c.count);
    CMappedFile file(true);
    ASSERT_NE(0, file.OpenForRead(Name("ten.dat")));
    ASSERT_TRUE(file.Seek(c.position, 0));
    char buffer[16] = {};
    int got = -1;
    // Cleared so that an error found after a failing read was set by that read.
    SetLastError(0);
    EXPECT_EQ(c.result, file.Read(buffer, c.count, &got));
    EXPECT_EQ(c.delivered, got);
    if (!c.result) {
      EXPECT_EQ(c.error, GetLastError());
    }
    EXPECT_EQ(c.positionAfter, file.GetPosition());
    // Compares only the delivered bytes; at position 10 the length is 0, so nothing past the data
    // is touched.
    EXPECT_EQ(0, memcmp(buffer, kTen.data() + c.position, static_cast<size_t>(got)));
    EXPECT_TRUE(file.Close());
  }
}

TEST_F(FileObject, NullCountPointerIsAllowed) {
  CMappedFile file(true);
  ASSERT_NE(0, file.OpenForRead(Name("ten.dat")));
  char buffer[4];
  // The caller may leave out the count; the position then shows how far the read went.
  EXPECT_TRUE(file.Read(buffer, 4, nullptr));
  EXPECT_EQ(4, file.GetPosition());
  file.Close();
}

// Origin 0 counts from the start, 1 from the current position and 2 backwards from the end.
struct SeekCase {
  int start, offset, origin;
  bool result;
  int position;
};

TEST_F(FileObject, SeekClipsToTheFile) {
  // With origin 2 the offset is subtracted, so 3 gives 10 - 3 = 7. A target outside the file fails
  // but still moves to the nearer end: from 4, -5 gives -1 and stops at 0, while 7 gives 11 and
  // stops at 10. An unknown origin fails and leaves the position at 4.
  const SeekCase cases[] = {
      {0, 3, 2, true, 7},    {0, -1, 0, false, 0}, {0, 11, 0, false, 10}, {0, 10, 0, true, 10},
      {4, 0, 5, false, 4},   {4, 3, 1, true, 7},   {4, -5, 1, false, 0},  {4, 7, 1, false, 10},
      {0, -1, 2, false, 10}, {0, 11, 2, false, 0},
  };
  for (const SeekCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "from " << c.start << " seek(" << c.offset << ", " << c.origin << ")");
    CMappedFile file(true);
    ASSERT_NE(0, file.OpenForRead(Name("ten.dat")));
    ASSERT_TRUE(file.Seek(c.start, 0));
    SetLastError(0);
    EXPECT_EQ(c.result, file.Seek(c.offset, c.origin));
    EXPECT_EQ(c.position, file.GetPosition());
    // The error code is checked for the three known origins only; for origin 5 just the result and
    // the position are fixed.
    if (!c.result && c.origin <= 2) {
      EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
    }
    file.Close();
  }
}

TEST_F(FileObject, UnmappedReadStopsAtTheEndOfTheFile) {
  CMappedFile file(false);
  ASSERT_NE(0, file.OpenForRead(Name("ten.dat")));
  ASSERT_TRUE(file.Seek(6, 0));
  char buffer[16] = {};
  int got = -1;
  // Not clipped to the size taken at open: the system gives what is there.
  EXPECT_TRUE(file.Read(buffer, 8, &got));
  EXPECT_EQ(4, got);
  EXPECT_EQ(0, memcmp(buffer, "6789", 4));
  EXPECT_EQ(10, file.GetPosition());
  // Unlike a mapped read, a short unmapped one succeeds; it fails only here, where no byte is left
  // to give.
  EXPECT_FALSE(file.Read(buffer, 1, &got));
  EXPECT_EQ(0, got);
  EXPECT_TRUE(file.Close());
}

TEST_F(FileObject, CloseOfANeverOpenedObjectSucceeds) {
  CMappedFile file(true);
  // A leftover error is planted so that the 0 below shows Close clearing it.
  SetLastError(ERROR_ACCESS_DENIED);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(0u, GetLastError());
}

TEST_F(FileObject, MissingFileFailsAndTheObjectStaysUsable) {
  CMappedFile file(true);
  EXPECT_EQ(0, file.OpenForRead(Name("absent.dat")));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  // A missing folder is told apart from a missing file by its error code.
  EXPECT_EQ(0, file.OpenForRead("\\nodir\\absent.dat"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
  // The same object is used again after two failed opens, so a failure must leave no state that
  // blocks the next one.
  ASSERT_NE(0, file.OpenForRead(Name("ten.dat")));
  EXPECT_EQ(10, file.GetSize());
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(0, file.GetSize());
}

TEST_F(FileObject, ADirectoryDoesNotOpenAsAFile) {
  coretest::fs::create_directory(m_dir / "folder.dat");
  CMappedFile file(true);
  EXPECT_EQ(0, file.OpenForRead(Name("folder.dat")));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
}

TEST_F(FileObject, WrittenBytesReadBack) {
  CMappedFile out(true);
  ASSERT_NE(0, out.OpenForWrite(Name("new.dat")));
  int put = 0;
  EXPECT_TRUE(out.Write("abcdef", 6, &put));
  EXPECT_EQ(6, put);
  EXPECT_EQ(6, out.GetPosition());
  EXPECT_TRUE(out.Close());
  EXPECT_EQ((Bytes{'a', 'b', 'c', 'd', 'e', 'f'}), coretest::ReadBytes(m_dir / "new.dat"));

  CMappedFile closed(true);
  SetLastError(0);
  // Without an open file the write fails on the handle, and the null count pointer is accepted
  // here too.
  EXPECT_FALSE(closed.Write("x", 1, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
}

struct PathCase {
  const char* start;
  const char* name;
  const char* full;
};

TEST(StartDirectory, FullPathAppendsTheNameDirectly) {
  const std::string saved = g_strStartDirectory;
  // Plain joining: no separator is added or dropped, so a drive root followed by a name with a
  // backslash gives two in a row.
  const PathCase cases[] = {
      {"C:\\Album", "\\data2\\b0001.dat", "C:\\Album\\data2\\b0001.dat"},
      {"C:\\Album", "", "C:\\Album"},
      {"C:\\", "\\options2.dta", "C:\\\\options2.dta"},
      {"", "\\data2\\b0001.dat", "\\data2\\b0001.dat"},
      {"", "", ""},
  };
  for (const PathCase& c : cases) {
    g_strStartDirectory = c.start;
    // Old text in the output shows that the result replaces it and is not appended.
    std::string out = "stale";
    CFileManager::MakeFullPath(out, c.name);
    EXPECT_EQ(c.full, out) << c.start << " + " << c.name;
  }
  g_strStartDirectory = saved;
}

TEST(StartDirectory, IsTheProgramsFolderWhateverTheCurrentDirectory) {
  TempDir dir;
  const std::string saved = g_strStartDirectory;
  // Two different current directories, so an answer that depended on them would change between
  // passes.
  const coretest::fs::path places[] = {dir.Path(), dir.Path().root_path()};
  std::string first;
  for (const coretest::fs::path& place : places) {
    coretest::CurrentDirectory cwd(place);
    g_strStartDirectory = "stale";
    SetStartDirectory();
    if (first.empty()) first = g_strStartDirectory;
    EXPECT_EQ(first, g_strStartDirectory) << "moved with the current directory";
  }
  EXPECT_TRUE(CFileManager::DirectoryExists(first)) << first;
  EXPECT_EQ(std::string::npos, first.find(dir.Str())) << first;
  // A folder of the build tree, no drive root: no separator at its end.
  EXPECT_NE('\\', first.back());
  EXPECT_NE('/', first.back());

  // The log follows it.
  std::string log;
  CFileManager::MakeFullPath(log, "\\log.txt");
  // This log lies in the program's real folder and may hold earlier lines, so it is removed at the
  // end only if this test created it.
  const bool hadLog = CFileManager::DirectoryExists(first) && coretest::fs::exists(NativePath(log));
  {
    // Logging from another current directory shows that the log goes by the start directory;
    // otherwise log.txt would turn up in the temp directory.
    coretest::CurrentDirectory cwd(dir.Path());
    SetLogging(true);
    LogMessage("StartDirectory test line");
    SetLogging(false);
  }
  // The log directory is global as well, and the next test looks for log.txt in its own current
  // directory.
  SetLogDirectory(std::string());
  EXPECT_FALSE(coretest::fs::exists(dir / "log.txt"));
  const auto lines = coretest::ReadLines(NativePath(log));
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::string::npos, lines.back().find(":  StartDirectory test line"));
  if (!hadLog) coretest::fs::remove(NativePath(log));
  g_strStartDirectory = saved;
}

TEST(Directories, ExistenceCreationAndTheLogLine) {
  TempDir dir;
  // The relative names below, and the log, then land in the temp directory.
  coretest::CurrentDirectory cwd(dir.Path());
  coretest::WriteBytes(dir / "plain", {'x'});
  EXPECT_FALSE(CFileManager::DirectoryExists("plain"));
  EXPECT_FALSE(CFileManager::DirectoryExists("absent"));
  EXPECT_TRUE(CFileManager::DirectoryExists(dir.Str()));

  SetLogging(true);
  CFileManager::CheckForAndCreateDirectory("save2");
  EXPECT_TRUE(CFileManager::DirectoryExists("save2"));
  coretest::WriteBytes(dir / "save2" / "keep.sav", {'k'});
  CFileManager::CheckForAndCreateDirectory("save2");  // exists: nothing is made or lost
  CFileManager::CheckForAndCreateDirectory("plain");  // a file in the way: not reported
  SetLogging(false);

  EXPECT_TRUE(coretest::fs::exists(dir / "save2" / "keep.sav"));
  EXPECT_FALSE(CFileManager::DirectoryExists("plain"));
  const auto lines = coretest::ReadLines(dir / "log.txt");
  // Each of the three calls logs one line, whether it made the directory, found it or met a file
  // in the way.
  ASSERT_EQ(3u, lines.size());
  const char* expected[] = {"save2", "save2", "plain"};
  for (size_t i = 0; i < 3; ++i) {
    const std::string suffix =
        std::string(":  CFileManager::CheckForAndCreateDirectory ") + expected[i];
    // Guards the subtraction below, which would wrap round on a line shorter than the suffix.
    ASSERT_GE(lines[i].size(), suffix.size());
    EXPECT_EQ(suffix, lines[i].substr(lines[i].size() - suffix.size()));
  }
  // MakeDirectory does report a file in the way, by its result.
  EXPECT_FALSE(CFileManager::MakeDirectory("plain"));
  EXPECT_TRUE(CFileManager::MakeDirectory("other"));
}

}  // namespace
