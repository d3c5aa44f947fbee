// The program's data file check, begun on a thread of its own before the window is made: its
// answer is the one a check made when asked would give, and a check begun on another
// directory than the one asked about does not answer for it. Each mode's one-time hint flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/DataFiles.h"
#include "files/Initialization.h"
#include "resources/Assets.h"
#include "shell/ShellServices.h"
#include "shell/WindowProcs.h"
#include "tests/support/CoreTestFiles.h"
#include "tests/support/DataFileNames.h"

namespace {

using coretest::TempDir;

TEST(ProgramFiles, BegunCheckAnswersAsACheckMadeWhenAsked) {
  CFileServices& files = ProgramServices().files;
  coretest::ForEachBegunCheck(
      [&files](const TempDir* begun, const TempDir& asked, const std::string& expected) {
        if (begun) files.BeginDataFileCheck(begun->Str());
        EXPECT_EQ(files.FindMissingDataFile(asked.Str()), expected)
            << "begun " << (begun ? begun->Str() : "no") << ", asked " << asked.Str();
      });
}

// The flag a mode's hint clears is the one the options file keeps for that mode.
TEST(ProgramFiles, EachModeUsesItsOwnHintFlag) {
  const struct {
    int id;
    int* flag;
  } modes[] = {
      {IDM_FLIP, &g_nShowFlipHint},
      {IDM_REMOVE, &g_nShowRemoveHint},
  };
  CFileServices& files = ProgramServices().files;
  for (const auto& m : modes) EXPECT_EQ(&files.HintFlag(m.id), m.flag) << m.id;
}

}  // namespace
