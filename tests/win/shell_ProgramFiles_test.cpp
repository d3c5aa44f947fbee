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

using coretest::MakeAlbum;
using coretest::TempDir;

TEST(ProgramFiles, BegunCheckAnswersAsACheckMadeWhenAsked) {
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
      // Begun elsewhere: the asked directory is checked when asked.
      {&complete, &noTitle, "\\data2\\m0005.dat"},
      {&noSticker, &complete, ""},
  };
  CFileServices& files = ProgramServices().files;
  for (const auto& c : cases) {
    if (c.begun) files.BeginDataFileCheck(c.begun->Str());
    const std::string expected = c.missing.empty() ? "" : c.asked->Str() + c.missing;
    EXPECT_EQ(files.FindMissingDataFile(c.asked->Str()), expected)
        << "begun " << (c.begun ? c.begun->Str() : "no") << ", asked " << c.asked->Str();
  }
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
