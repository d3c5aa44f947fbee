// The music switch's own file: what is written is read back, anything else means music on,
// and the options file is never touched.
#include "files/MusicChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/SaveLocation.h"
#include "tests/support/CoreTestFiles.h"
#include "tests/support/TestDir.h"

namespace {

namespace fs = std::filesystem;
using coretest::ReadText;
using vellora_test::CTestDir;

// Writes the number least significant byte first whatever the machine's own order is: 512 (0x200)
// becomes 00 02 00 00. The cast to unsigned keeps the shift free of sign bits.
std::string Bytes(int value) {
  std::string b;
  for (int i = 0; i < 4; ++i)
    b += static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF);
  return b;
}

// The text goes in behind its own length and without a closing zero, so an eight-letter text gives
// 4 + 8 + 4 + 4 = 20 bytes.
std::string FileOf(const std::string& text, int version, int value) {
  return Bytes(static_cast<int>(text.size())) + text + Bytes(version) + Bytes(value);
}

TEST(MusicChoice, WrittenChoiceIsReadBack) {
  CTestDir dir("vellora_music");
  const std::string path = (dir / "music2.dta").string();
  // The second and third rounds write over a file that holds the opposite choice, so replacing is
  // covered as well as creating.
  for (bool on : {false, true, false}) {
    ASSERT_TRUE(CMusicChoice::WriteFile(path, on));
    EXPECT_EQ(FileOf("STKRMUSC", 512, on ? 1 : 0), ReadText(path));
    EXPECT_EQ(CMusicChoice::kFileSize, static_cast<long long>(fs::file_size(path)));
    // Starts as the opposite of what was written, so a read that reports success without setting
    // it is caught.
    bool read = !on;
    ASSERT_TRUE(CMusicChoice::ReadFile(path, read));
    EXPECT_EQ(on, read);
  }
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(MusicChoice, AnyOtherFileLeavesTheMusicOn) {
  // With write false no file is made at all, which keeps "missing" apart from a file of no bytes.
  struct Case {
    const char* name;
    bool write;
    std::string bytes;
  } const cases[] = {
      {"missing", false, ""},
      {"empty", true, ""},
      {"short", true, FileOf("STKRMUSC", 512, 0).substr(0, 18)},
      {"the options' text", true, FileOf("STKROPTN", 512, 0)},
      {"another version", true, FileOf("STKRMUSC", 513, 0)},
      {"a value that is no choice", true, FileOf("STKRMUSC", 512, 7)},
      {"longer", true, FileOf("STKRMUSC", 512, 0) + "x"},
  };
  for (const Case& c : cases) {
    CTestDir dir("vellora_music");
    const fs::path path = dir / "music2.dta";
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // ReadFile opens it.
    if (c.write) std::ofstream(path, std::ios::binary) << c.bytes;
    bool on = true;
    EXPECT_FALSE(CMusicChoice::ReadFile(path.string(), on)) << c.name;
    EXPECT_TRUE(on) << c.name;
  }
}

TEST(MusicChoice, KeptBesideTheOptionsWhichStayAsTheyWere) {
  CTestDir dir("vellora_music");
  const std::string options = FileOf("STKROPTN", 512, 1) + Bytes(1) + Bytes(0) + Bytes(1);
  std::ofstream(dir / "options2.dta", std::ios::binary) << options;
  // Load and Save take no path, so the global location has to point at the test's directory before
  // either is called.
  g_SaveLocation.Begin(dir.Str(), std::string());
  EXPECT_TRUE(CMusicChoice::Load());
  ASSERT_TRUE(CMusicChoice::Save(false));
  EXPECT_FALSE(CMusicChoice::Load());
  ASSERT_TRUE(CMusicChoice::Save(true));
  EXPECT_TRUE(CMusicChoice::Load());
  EXPECT_TRUE(fs::exists(dir / "music2.dta"));
  EXPECT_EQ(options, ReadText(dir / "options2.dta"));
}

}  // namespace
