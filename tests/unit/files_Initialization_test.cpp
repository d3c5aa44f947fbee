// The options file: its 32 bytes, the text and version checks, short files and failed saves.
#include "files/Initialization.h"

#include <gtest/gtest.h>

#include "diag/Diagnostics.h"
#include "tests/support/CoreTestFiles.h"
#include "tests/support/OptionsFixtures.h"

namespace {

using coretest::Bytes;
using coretest::TempDir;
using namespace options_test;

TEST_F(OptionsFileTest, FirstRunWritesTheDefaults) {
  SetFlags({0, 0, 0, 0});
  Load();
  EXPECT_EQ((Bytes{8, 0, 0, 0, 'S', 'T', 'K', 'R', 'O', 'P', 'T', 'N', 0, 2, 0, 0,
                   1, 0, 0, 0, 1,   0,   0,   0,   1,   0,   0,   0,   1, 0, 0, 0}),
            coretest::ReadBytes(File()));
  EXPECT_EQ(m_dir.Str() + "\\options2.dta", g_strOptionsPath);
  EXPECT_EQ(1, g_nShowFlipHint);
  EXPECT_EQ(1, g_nShowRemoveHint);
  EXPECT_EQ(1, g_nShowNewStickerHint);
  EXPECT_EQ(1, g_nShowMoveHint);
}

TEST_F(OptionsFileTest, FlagsComeBackInFileOrder) {
  coretest::WriteBytes(File(), OptionsFile("STKROPTN", 512, 0, 7, 0, 3));
  Load();
  EXPECT_EQ(0, g_nShowFlipHint);
  EXPECT_EQ(7, g_nShowRemoveHint);
  EXPECT_EQ(0, g_nShowNewStickerHint);
  EXPECT_EQ(3, g_nShowMoveHint);
  // A good file is not rewritten.
  EXPECT_EQ(OptionsFile("STKROPTN", 512, 0, 7, 0, 3), coretest::ReadBytes(File()));
}

TEST_F(OptionsFileTest, ClearedFlagIsSavedAndStaysClearedNextRun) {
  Load();
  CInitialization record;
  g_nShowFlipHint = 0;
  record.Save();
  SetFlags({1, 1, 1, 1});
  Load();
  EXPECT_EQ(0, g_nShowFlipHint);
  EXPECT_EQ(1, g_nShowRemoveHint);
  EXPECT_EQ(OptionsFile("STKROPTN", 512, 0, 1, 1, 1), coretest::ReadBytes(File()));
}

struct BadHeaderCase {
  Bytes file;
  const char* logged;
};

TEST_F(OptionsFileTest, WrongTextOrVersionIsLoggedAndRewrittenWithDefaults) {
  const BadHeaderCase cases[] = {
      {OptionsFile("STKROPTM", 512, 0, 0, 0, 0),
       "CInitialization::DeSerialize: file text is wrong"},
      {OptionsFile("STKROPT", 512, 0, 0, 0, 0), "CInitialization::DeSerialize: file text is wrong"},
      {OptionsFile("STKROPTN", 511, 0, 0, 0, 0),
       "CInitialization::DeSerialize: file version number is wrong"},
      // A length prefix beyond the end of the file.
      {{200, 0, 0, 0, 'S', 'T', 'K', 'R', 'O', 'P', 'T', 'N'},
       "CInitialization::DeSerialize: file text is wrong"},
      {{9, 0, 0, 0, 'S', 'T', 'K', 'R', 'O', 'P', 'T', 'N'},
       "CInitialization::DeSerialize: file text is wrong"},
  };
  SetLogging(true);
  for (const BadHeaderCase& c : cases) {
    coretest::fs::remove(m_dir / "log.txt");
    coretest::WriteBytes(File(), c.file);
    Load();
    EXPECT_EQ(OptionsFile("STKROPTN", 512, 1, 1, 1, 1), coretest::ReadBytes(File()));
    const auto lines = LogLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find(std::string(":  ") + c.logged)) << lines[0];
  }
}

struct ShortCase {
  size_t length;
  int flip, remove, sticker, move;  // -1: whatever the cut read gave
  bool rewritten;
};

// Cuts of a file holding four 0 flags: the flags read whole keep the file's values, the one
// whose read ran out takes what was read, the ones after keep 1, and the file is rewritten
// unless the data ran out in the last flag.
TEST_F(OptionsFileTest, ShortFilesKeepWhatWasRead) {
  const ShortCase cases[] = {
      {32, 0, 0, 0, 0, false}, {31, 0, 0, 0, -1, false}, {28, 0, 0, 0, -1, false},
      {27, 0, 0, -1, 1, true}, {24, 0, 0, -1, 1, true},  {18, -1, 1, 1, 1, true},
      {13, 1, 1, 1, 1, true},  {6, 1, 1, 1, 1, true},    {0, 1, 1, 1, 1, true},
  };
  const Bytes whole = OptionsFile("STKROPTN", 512, 0, 0, 0, 0);
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.length << " bytes");
    const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(c.length));
    coretest::WriteBytes(File(), cut);
    Load();
    const Flags f = Current();
    if (c.flip >= 0) {
      EXPECT_EQ(c.flip, f.flip);
    }
    if (c.remove >= 0) {
      EXPECT_EQ(c.remove, f.remove);
    }
    if (c.sticker >= 0) {
      EXPECT_EQ(c.sticker, f.sticker);
    }
    if (c.move >= 0) {
      EXPECT_EQ(c.move, f.move);
    }
    const Bytes after = coretest::ReadBytes(File());
    if (c.rewritten) {
      EXPECT_EQ(OptionsFile("STKROPTN", 512, f.flip, f.remove, f.sticker, f.move), after);
    } else {
      EXPECT_EQ(cut, after);
    }
  }
}

TEST_F(OptionsFileTest, PlainConstructionTouchesNothing) {
  SetFlags({5, 6, 7, 8});
  g_strOptionsPath = (m_dir / "elsewhere.dta").string();
  { CInitialization record; }
  EXPECT_EQ(5, g_nShowFlipHint);
  EXPECT_EQ(8, g_nShowMoveHint);
  EXPECT_FALSE(coretest::fs::exists(m_dir / "elsewhere.dta"));
  EXPECT_FALSE(coretest::fs::exists(File()));
}

TEST_F(OptionsFileTest, UnwritableFileFailsQuietly) {
  // The start directory does not exist: neither the load nor the save can open the file.
  const std::string nowhere = (m_dir / "gone").string();
  SetFlags({0, 0, 0, 0});
  EXPECT_NO_THROW(CInitialization load(nowhere));
  EXPECT_EQ(1, g_nShowFlipHint);
  g_nShowRemoveHint = 0;
  EXPECT_NO_THROW(CInitialization().Save());
  EXPECT_EQ(0, g_nShowRemoveHint);
  EXPECT_FALSE(coretest::fs::exists(m_dir / "gone"));
}

}  // namespace
