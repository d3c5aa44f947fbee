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
  coretest::ForEachBegunCheck(
      [](const TempDir* begun, const TempDir& asked, const std::string& expected) {
        CDataFileCheck check;
        if (begun) check.Begin(begun->Str());
        EXPECT_EQ(check.FindMissing(asked.Str()), expected)
            << "begun " << (begun ? begun->Str() : "no") << ", asked " << asked.Str();
        EXPECT_EQ(CDataFileCheck::CheckNow(asked.Str()), expected);
      });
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
