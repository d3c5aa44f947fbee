// There is no encoder natively: a picture that cannot be made is one not kept, and nothing is
// left in the Pictures folder.
#include "imaging/PagePicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "diag/Diagnostics.h"
#include "imaging/Image24.h"
#include "tests/support/CoreTestFiles.h"
#include "tests/support/TestDir.h"

namespace {

namespace fs = std::filesystem;

TEST(PagePicture, WithoutAnEncoderNothingIsKept) {
  coretest::TempDir logDir;
  coretest::CurrentDirectory cwd(logDir.Path());
  vellora_test::CTestDir pictures("vellora_pictures");
  CImage24 image(32, 32);
  ASSERT_TRUE(image.Create(6, 3));
  std::string savedTo;
  SetLogging(true);
  EXPECT_FALSE(KeepPagePicture(&image, 0, pictures.Str(), {2027, 1, 4, 6, 33, 10}, savedTo));
  SetLogging(false);
  EXPECT_TRUE(fs::is_empty(pictures.Path()));
  const std::vector<std::string> lines = coretest::ReadLines(logDir.Path() / "log.txt");
  ASSERT_EQ(1u, lines.size());
  EXPECT_NE(std::string::npos, lines[0].find("not kept: the picture could not be made"));
}

}  // namespace
