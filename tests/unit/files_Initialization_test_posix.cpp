// The options file's save when the disk fills up, which a file size limit gives natively, and
// when any one call of the save fails, which the test program's own C library calls give.
#include "files/Initialization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/CoreTestFiles.h"
#include "tests/support/FileCallFaults.h"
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

// Every call of the save made to fail in turn, as a full disk, a failing device or a folder
// that refuses the new name would: the file on the disk is the old one or the new one, whole,
// and the next run reads it.
TEST_F(OptionsFileTest, EachFailingCallOfTheSaveLeavesTheOldFileOrTheNewOne) {
  const Bytes old = OptionsFile("STKROPTN", 512, 0, 1, 0, 1);
  const Bytes saved = OptionsFile("STKROPTN", 512, 0, 0, 0, 1);
  auto prepare = [&] {
    coretest::WriteBytes(File(), old);
    Load();
    g_nShowRemoveHint = 0;
  };
  std::vector<std::string> calls;
  prepare();
  {
    coretest::CFileCallFaults count;
    CInitialization().Save();
    calls = count.Calls();
  }
  ASSERT_EQ(saved, coretest::ReadBytes(File()));
  for (const char* kind : {"open", "write", "flush", "close", "rename"})
    EXPECT_THAT(calls, ::testing::Contains(kind));
  for (size_t n = 1; n <= calls.size(); ++n) {
    SCOPED_TRACE(::testing::Message() << "call " << n << " (" << calls[n - 1] << ") fails");
    prepare();
    {
      coretest::CFileCallFaults fault(static_cast<int>(n));
      CInitialization().Save();
      EXPECT_EQ(calls[n - 1], fault.Failed());
    }
    const Bytes now = coretest::ReadBytes(File());
    EXPECT_TRUE(now == old || now == saved) << now.size() << " bytes";
    EXPECT_FALSE(coretest::fs::exists(m_dir / "options2.dta.tmp"));
    SetFlags({1, 1, 1, 1});
    Load();
    EXPECT_EQ(now == old ? 1 : 0, g_nShowRemoveHint);
    EXPECT_EQ(now, coretest::ReadBytes(File())) << "a good file is read as it is";
  }
}

}  // namespace
