// The system's encoder makes the PNG: the picture is kept under its page's name and logged.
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

// Runs the whole way from an image in memory to a PNG on disk: KeepPagePicture encodes the image,
// creates the "Vellora 2" folder, writes the file and logs its path. Page index 0 gives "page 1"
// in the name.
TEST(PagePicture, KeepsTheEncodedPicture) {
  coretest::TempDir logDir;
  coretest::CurrentDirectory cwd(logDir.Path());
  vellora_test::CTestDir pictures("vellora_pictures");
  CImage24 image(32, 32);
  ASSERT_TRUE(image.Create(6, 3));
  std::string savedTo;
  SetLogging(true);
  ASSERT_TRUE(KeepPagePicture(&image, 0, pictures.Str(), {2027, 1, 4, 6, 33, 10}, savedTo));
  SetLogging(false);
  const fs::path kept = pictures / "Vellora 2" / "Vellora 2 page 1 2027-01-04 06.33.10.png";
  const std::string bytes = coretest::ReadText(kept);
  // These are the eight bytes that open every PNG file, so the check shows real encoder output
  // without depending on how the pixels were compressed.
  EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n"), bytes.substr(0, 8));
  const std::vector<std::string> lines = coretest::ReadLines(logDir.Path() / "log.txt");
  ASSERT_EQ(1u, lines.size());
  EXPECT_NE(std::string::npos, lines[0].find(":  SavePicture: " + savedTo));
}

}  // namespace
