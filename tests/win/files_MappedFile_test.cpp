// A file object that goes without its Close lets the file go: Windows refuses to replace a file
// while a handle or a view of it is open, so a leaked one would block every later save.
#include <gtest/gtest.h>

#include <string>

#include "files/FileManager.h"
#include "files/StartDirectory.h"
#include "tests/support/TestDir.h"

namespace {

struct ForgottenClose {
  const char* what;
  bool write;
};

class MappedFileRelease : public ::testing::TestWithParam<ForgottenClose> {};

TEST_P(MappedFileRelease, TheFileCanBeReplacedOnceTheObjectIsGone) {
  vellora_test::CTestDir dir("vellora_mapped");
  const std::string saved = g_strStartDirectory;
  g_strStartDirectory = dir.Str();
  const std::string target = dir.Str() + "\\scene.dat";
  const std::string replacement = dir.Str() + "\\scene.new";
  for (const std::string& path : {target, replacement}) {
    CMappedFile file(true);
    ASSERT_NE(0, file.OpenForWrite("\\" + path.substr(dir.Str().size() + 1)));
    ASSERT_TRUE(file.Write("0123456789", 10, nullptr));
    ASSERT_TRUE(file.Close());
  }
  {
    CMappedFile file(true);
    if (GetParam().write) {
      ASSERT_NE(0, file.OpenForWrite("\\scene.dat"));
    } else {
      ASSERT_NE(0, file.OpenForRead("\\scene.dat"));
    }
  }
  EXPECT_NE(0, MoveFileExA(replacement.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
      << GetParam().what << ": error " << GetLastError();
  g_strStartDirectory = saved;
}

INSTANTIATE_TEST_SUITE_P(Kinds, MappedFileRelease,
                         ::testing::Values(ForgottenClose{"mapped for reading", false},
                                           ForgottenClose{"open for writing", true}));

}  // namespace
