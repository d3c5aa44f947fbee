// The options file's save when the disk fills up, which a file size limit gives natively.
#include "files/Initialization.h"

#include <gtest/gtest.h>

#include "tests/support/CoreTestFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/OptionsFixtures.h"

namespace {

using coretest::Bytes;
using namespace options_test;

// The disk fills up while the file is written: the save fails as a whole and the old file, with
// the hints already seen, stays byte for byte; the next save that can write replaces it.
TEST_F(OptionsFileTest, FailedWriteKeepsTheOldFile) {
  const Bytes old = OptionsFile("STKROPTN", 512, 0, 1, 0, 1);
  for (const rlim_t room : {0, 16, 31}) {
    SCOPED_TRACE(::testing::Message() << room << " bytes of room");
    coretest::WriteBytes(File(), old);
    Load();
    g_nShowRemoveHint = 0;
    {
      coretest::CFileSizeLimit full(room);
      CInitialization().Save();
    }
    EXPECT_EQ(old, coretest::ReadBytes(File()));
    EXPECT_FALSE(coretest::fs::exists(m_dir / "options2.dta.tmp"));
    EXPECT_EQ(0, g_nShowRemoveHint);
    CInitialization().Save();
    EXPECT_EQ(OptionsFile("STKROPTN", 512, 0, 0, 0, 1), coretest::ReadBytes(File()));
  }
}

}  // namespace
