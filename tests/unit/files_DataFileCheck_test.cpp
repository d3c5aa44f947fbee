// The start-up data file check begun on a thread of its own: its answer is the one a check made
// when asked would give, a check begun on another directory does not answer for the one asked
// about, and one never asked about is ended with its object.
#include "files/DataFileCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/DataFiles.h"
#include "tests/support/CoreTestFiles.h"
#include "tests/support/DataFileNames.h"

namespace {

using coretest::MakeAlbum;
using coretest::TempDir;

TEST(DataFileCheck, BegunCheckAnswersForItsDirectoryOnly) {
  TempDir complete, noSticker, noTitle;
  MakeAlbum(complete, {});
  MakeAlbum(noSticker, {"\\data2\\s0428.dat", "\\data2\\b0013.dat"});
  MakeAlbum(noTitle, {"\\data2\\m0005.dat"});
  const struct {
    const TempDir* begun;  // null: asked without a begun check
    const TempDir* asked;
    std::string missing;  // after the asked directory
  } cases[] = {
      {nullptr, &complete, ""},
      {&complete, &complete, ""},
      {nullptr, &noSticker, "\\data2\\s0428.dat"},
      {&noSticker, &noSticker, "\\data2\\s0428.dat"},
      {&noTitle, &noTitle, "\\data2\\m0005.dat"},
      {&complete, &noTitle, "\\data2\\m0005.dat"},
      {&noSticker, &complete, ""},
  };
  for (const auto& c : cases) {
    CDataFileCheck check;
    if (c.begun) check.Begin(c.begun->Str());
    const std::string expected = c.missing.empty() ? "" : c.asked->Str() + c.missing;
    EXPECT_EQ(check.FindMissing(c.asked->Str()), expected)
        << "begun " << (c.begun ? c.begun->Str() : "no") << ", asked " << c.asked->Str();
    EXPECT_EQ(CDataFileCheck::CheckNow(c.asked->Str()), expected);
  }
}

TEST(DataFileCheck, ASecondBeginKeepsTheFirstCheck) {
  TempDir complete, noTitle;
  MakeAlbum(complete, {});
  MakeAlbum(noTitle, {"\\data2\\m0005.dat"});
  CDataFileCheck check;
  check.Begin(noTitle.Str());
  check.Begin(complete.Str());
  // The first check's directory is the one it answers for; the second asked is checked then.
  EXPECT_EQ(check.FindMissing(noTitle.Str()), noTitle.Str() + "\\data2\\m0005.dat");
  EXPECT_EQ(check.FindMissing(complete.Str()), "");
}

TEST(DataFileCheck, ACheckNeverAskedAboutEndsWithItsObject) {
  TempDir complete;
  MakeAlbum(complete, {});
  for (int i = 0; i < 3; ++i) {
    CDataFileCheck check;
    check.Begin(complete.Str());
  }
  // A directory with no data2 folder: the first file in check order is missing.
  TempDir empty;
  CDataFileCheck check;
  check.Begin(empty.Str());
  EXPECT_EQ(check.FindMissing(empty.Str()), empty.Str() + g_astrStickerFiles[0]);
}

}  // namespace
