// The log file's lines and its switch, and the assertion box's text.
#include "diag/Diagnostics.h"

#include <gtest/gtest.h>

#include <regex>

#include "tests/support/CoreTestFiles.h"

namespace {

using coretest::CurrentDirectory;
using coretest::ReadLines;
using coretest::TempDir;

// Runs the logger in a fresh temporary directory and reads log.txt back, then checks the assertion
// text on its own. The fixture makes that directory the current one, and each test sets the
// logging switch before it logs. TextAfterStamp strips the varying time stamp so that the rest of
// a line can be compared exactly.
class LogFile : public ::testing::Test {
 protected:
  // The switch outlives a test, and this runs before the members are destroyed, so logging is off
  // before the directory goes.
  void TearDown() override { SetLogging(false); }
  TempDir m_dir;
  // Built from m_dir's path, so it must stay declared after m_dir.
  CurrentDirectory m_cwd{m_dir.Path()};
};

// "<signed tenths>:  <text>"
std::string TextAfterStamp(const std::string& line) {
  // The whole line must match, so a missing stamp comes back as a marker text that no expected
  // value equals.
  std::smatch m;
  static const std::regex stamp("^-?[0-9]+:  ([^]*)$");
  return std::regex_match(line, m, stamp) ? m[1].str() : "<no stamp in: " + line + ">";
}

TEST_F(LogFile, OffWritesNothingAndReportsSuccess) {
  SetLogging(false);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(1, LogMessage("line %d", i));
  EXPECT_FALSE(coretest::fs::exists(m_dir / "log.txt"));
}

TEST_F(LogFile, OnAppendsOneStampedLinePerCall) {
  SetLogging(true);
  EXPECT_EQ(1, LogMessage("WM_Activateapp: wParam = %i", 1));
  EXPECT_EQ(1, LogMessage("no conversion"));
  EXPECT_EQ(1, LogMessage("%s", ""));
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-zero-length"
  EXPECT_EQ(1, LogMessage(""));
#pragma GCC diagnostic pop
  const auto lines = ReadLines(m_dir / "log.txt");
  ASSERT_EQ(4u, lines.size());
  EXPECT_EQ("WM_Activateapp: wParam = 1", TextAfterStamp(lines[0]));
  EXPECT_EQ("no conversion", TextAfterStamp(lines[1]));
  EXPECT_EQ("", TextAfterStamp(lines[2]));
  EXPECT_EQ("", TextAfterStamp(lines[3]));
}

TEST_F(LogFile, LinesAccumulateAcrossRuns) {
  SetLogging(true);
  coretest::WriteBytes(m_dir / "log.txt", {'1', ':', ' ', ' ', 'o', 'l', 'd', '\n'});
  LogMessage("new");
  const auto lines = ReadLines(m_dir / "log.txt");
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ("1:  old", lines[0]);
  EXPECT_EQ("new", TextAfterStamp(lines[1]));
}

TEST_F(LogFile, UnopenableFileDropsTheLineAndKeepsTheLastError) {
  SetLogging(true);
  // A directory in the way of the file.
  coretest::fs::create_directory(m_dir / "log.txt");
  SetLastError(ERROR_FILE_NOT_FOUND);
  // The failed open must not show: the code set just before the call is still there after it.
  EXPECT_EQ(0, LogMessage("lost"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
}

TEST(AssertionText, NamesLineFileAndExpressionInFull) {
  EXPECT_EQ("at line 42 in file SubClass: \"m_pOldWndProc\": OK to continue.",
            FormatAssertion("m_pOldWndProc", "SubClass", 42));
  // Long enough to show that the text is not cut to a small fixed buffer.
  const std::string longName(5000, 'x');
  const std::string text = FormatAssertion("e", longName.c_str(), 7);
  EXPECT_EQ("at line 7 in file " + longName + ": \"e\": OK to continue.", text);
}

}  // namespace
