// The kept picture of a page: its name, the free name beside pictures already taken, and a
// write that either leaves the whole picture under that name or nothing at all.
#include "imaging/PagePicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "diag/Diagnostics.h"
#include "imaging/Image24.h"
#include "tests/support/CoreTestFiles.h"
#include "tests/support/TestDir.h"

namespace {

namespace fs = std::filesystem;
using coretest::ReadText;
using vellora_test::CTestDir;

// Checks how a page's picture gets its file, from the name through the free path to the write and
// the log. PagePictureName makes the base name, FreePicturePath asks a caller's function which
// paths are taken, and SavePagePicture writes the bytes it is given into a folder of its own below
// the Pictures folder. KeepPagePicture starts from an image instead and logs why a picture was not
// kept. Names lists a directory sorted, because directory iteration has no fixed order.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The page index counts from zero, so index 0 gives "page 1". Month, day and time fields are
// padded to two digits, and the time uses dots because Windows allows no colon in a file name.
TEST(PagePicture, NameHoldsThePageCountedFromOneAndTheTime) {
  struct Case {
    int page;
    PictureTime time;
    const char* name;
  } const cases[] = {
      {0, {2027, 1, 4, 6, 33, 10}, "Vellora 2 page 1 2027-01-04 06.33.10"},
      {1, {2027, 12, 31, 23, 59, 59}, "Vellora 2 page 2 2027-12-31 23.59.59"},
      {2, {2030, 6, 9, 0, 0, 0}, "Vellora 2 page 3 2030-06-09 00.00.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.name, PagePictureName(c.page, c.time));
}

// The plain name is tried first, then numbers from 2 upwards, and the first free one wins. With
// "p" and "p (3)" taken the answer is therefore "p (2)".
TEST(PagePicture, FreePathNeverNamesAPictureAlreadyThere) {
  struct Case {
    const char* name;
    std::set<std::string> taken;
    std::string expected;
  } const cases[] = {
      {"nothing there", {}, "F\\p.png"},
      {"the plain name taken", {"F\\p.png"}, "F\\p (2).png"},
      {"a run taken", {"F\\p.png", "F\\p (2).png", "F\\p (3).png"}, "F\\p (4).png"},
      {"a gap is used", {"F\\p.png", "F\\p (3).png"}, "F\\p (2).png"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> asked;
    auto taken = [&](const std::string& path) {
      asked.push_back(path);
      return c.taken.count(path) != 0;
    };
    EXPECT_EQ(c.expected, FreePicturePath("F", "p", taken)) << c.name;
    // Every look-up is a file system call: no name is looked up twice.
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), asked.size()) << c.name;
  }
  int asked = 0;
  // Each call raises the counter and answers that the path is taken. The search gives up after
  // 1000 look-ups, the plain name included, and returns an empty path.
  EXPECT_EQ("", FreePicturePath("F", "p", [&](const std::string&) { return ++asked > 0; }));
  EXPECT_EQ(1000, asked);
}

TEST(PagePicture, SavesInItsOwnFolderAndNeverOverAnother) {
  CTestDir pictures("vellora_pictures");
  std::string savedTo, error;
  // The test makes no "Vellora 2" folder beforehand: the first save has to create it.
  ASSERT_TRUE(SavePagePicture(pictures.Str(), "Vellora 2 page 2 x", "first", savedTo, error))
      << error;
  ASSERT_TRUE(SavePagePicture(pictures.Str(), "Vellora 2 page 2 x", "second", savedTo, error))
      << error;
  const fs::path folder = pictures / "Vellora 2";
  // In the sorted list the numbered name comes first, because a space sorts before a dot.
  EXPECT_EQ((std::vector<std::string>{"Vellora 2 page 2 x (2).png", "Vellora 2 page 2 x.png"}),
            Names(folder));
  EXPECT_EQ("first", ReadText(folder / "Vellora 2 page 2 x.png"));
  EXPECT_EQ("second", ReadText(folder / "Vellora 2 page 2 x (2).png"));
}

// Each case breaks one condition. A failure must return false, give a reason and leave the
// directory as it was before the call.
TEST(PagePicture, AFailureLeavesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    bool fileInPlaceOfTheFolder;
    bool noPicturesFolder;
    bool missingParent;
    std::string png;
  } const cases[] = {
      {"a file where the folder goes", true, false, false, "png"},
      {"no Pictures folder", false, true, false, "png"},
      {"a Pictures folder that is not there", false, false, true, "png"},
      {"no picture to write", false, false, false, ""},
  };
  for (const Case& c : cases) {
    CTestDir pictures("vellora_pictures");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // save runs into it.
    if (c.fileInPlaceOfTheFolder) std::ofstream(pictures / "Vellora 2") << "kept";
    std::string folder = pictures.Str();
    if (c.noPicturesFolder) folder.clear();
    // Nothing creates "gone". The empty listing below shows that the save does not build the
    // missing parents of the Pictures folder either.
    if (c.missingParent) folder = (pictures / "gone" / "Pictures").string();
    // Starts with text in it, so the check below proves that a failed save clears the path and
    // does not merely leave it alone.
    std::string savedTo = "stale", error;
    EXPECT_FALSE(SavePagePicture(folder, "p", c.png, savedTo, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ("", savedTo) << c.name;
    if (c.fileInPlaceOfTheFolder) {
      EXPECT_EQ(std::vector<std::string>{"Vellora 2"}, Names(pictures.Path())) << c.name;
      EXPECT_EQ("kept", ReadText(pictures / "Vellora 2")) << c.name;
    } else {
      EXPECT_TRUE(Names(pictures.Path()).empty()) << c.name;
    }
  }
}

// A picture not kept says why in the log.
TEST(PagePicture, APictureNotKeptIsLogged) {
  coretest::TempDir logDir;
  // The log is read back as log.txt in this directory, so the working directory must change before
  // logging is switched on.
  coretest::CurrentDirectory cwd(logDir.Path());
  SetLogging(true);
  CTestDir pictures("vellora_pictures");
  CImage24 image(32, 32);
  const PictureTime time = {2027, 1, 4, 6, 33, 10};
  std::string savedTo;
  std::ofstream(pictures / "other") << "x";
  const std::string notAFolder = (pictures / "other").string();
  // The path given as the Pictures folder is a plain file. The next call has a good folder but no
  // image, and each of the two must add exactly one line to the log.
  EXPECT_FALSE(KeepPagePicture(&image, 0, notAFolder, time, savedTo));
  EXPECT_FALSE(KeepPagePicture(nullptr, 0, pictures.Str(), time, savedTo));
  SetLogging(false);
  const std::vector<std::string> lines = coretest::ReadLines(logDir.Path() / "log.txt");
  ASSERT_EQ(2u, lines.size());
  for (const std::string& line : lines)
    EXPECT_NE(std::string::npos,
              line.find(":  SavePicture: the picture of the page was not kept: "))
        << line;
  // The file in the folder's place must still be a file, with nothing new beside it.
  EXPECT_TRUE(fs::is_regular_file(pictures / "other"));
  EXPECT_EQ(std::vector<std::string>{"other"}, Names(pictures.Path()));
}

}  // namespace
