// Replacing a file when any one call of the save fails, which the test program's own C library
// calls give natively.
#include "files/SafeSave.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/CoreTestFiles.h"
#include "tests/support/FileCallFaults.h"

namespace {

namespace fs = std::filesystem;

class SafeSaveFaults : public ::testing::Test {
 protected:
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
  }
  static std::string Read(const std::string& path) { return coretest::ReadText(path); }
  coretest::TempDir dir;
  const std::string target = (dir.Path() / "page01.sav").string();
};

// A save as the program makes one, through a file stream, with each of its calls made to fail
// in turn: the old file stays unless the new one is complete, and nothing is left beside it.
TEST_F(SafeSaveFaults, EachFailingCallKeepsTheOldFileUnlessTheNewOneIsWhole) {
  const std::string contents(3000, 'n');
  auto save = [&] {
    CSafeSave save(target);
    {
      std::ofstream out(save.GetTempFilePath(), std::ios::binary | std::ios::trunc);
      out.write(contents.data(), 1000);
      out.write(contents.data() + 1000, 2000);
    }
    return save.Commit(static_cast<long long>(contents.size()));
  };
  std::vector<std::string> calls;
  {
    coretest::CFileCallFaults count;
    ASSERT_TRUE(save());
    calls = count.Calls();
  }
  ASSERT_EQ(contents, Read(target));
  for (size_t n = 1; n <= calls.size(); ++n) {
    SCOPED_TRACE(::testing::Message() << "call " << n << " (" << calls[n - 1] << ") fails");
    Write(target, "old contents");
    bool committed = false;
    {
      coretest::CFileCallFaults fault(static_cast<int>(n));
      committed = save();
      EXPECT_EQ(calls[n - 1], fault.Failed());
    }
    EXPECT_EQ(committed ? contents : "old contents", Read(target));
    EXPECT_FALSE(fs::exists(target + ".tmp"));
  }
}

}  // namespace
