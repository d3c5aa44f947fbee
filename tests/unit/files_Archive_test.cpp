// Byte layout of the archive primitives, the end-of-file rule and the failure texts.
#include "files/Archive.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/CoreTestFiles.h"
#include "tests/support/TestPlatform.h"

namespace {

using coretest::Bytes;
using coretest::TempDir;

// The text a call threw, "" when it threw nothing, "<other>" for any other exception.
template <typename F>
std::string Thrown(F f) {
  try {
    f();
  } catch (const char* text) {
    return text;
  } catch (...) {
    return "<other>";
  }
  return "";
}

class ArchiveFile : public ::testing::Test {
 protected:
  std::string Path() const { return (m_dir / "a.bin").string(); }
  void Put(const Bytes& bytes) { coretest::WriteBytes(m_dir / "a.bin", bytes); }
  TempDir m_dir;
};

TEST_F(ArchiveFile, IntegersAndTextsAreLittleEndianAndLengthPrefixed) {
  {
    COutArchive out(Path());
    out.WriteInt(512);
    out.WriteString("abc");
    out.WriteString("");
    out.WriteInt(-2);
    out.WriteString(std::string("a\0b", 3));
  }
  EXPECT_EQ((Bytes{0x00, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 'a',  'b',  'c', 0x00, 0x00,
                   0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 'a', 0x00, 'b'}),
            coretest::ReadBytes(m_dir / "a.bin"));

  CInArchive in(Path());
  EXPECT_EQ(512, in.ReadInt());
  EXPECT_EQ("abc", in.ReadString());
  EXPECT_EQ("", in.ReadString());
  EXPECT_EQ(-2, in.ReadInt());
  EXPECT_EQ(std::string("a\0b", 3), in.ReadString());
}

TEST_F(ArchiveFile, RunningOutOfDataIsReportedByTheNextRead) {
  Put({0x07, 0x00, 0x00, 0x00});
  CInArchive in(Path());
  EXPECT_EQ(7, in.ReadInt());
  EXPECT_EQ("", Thrown([&] { in.ReadInt(); }));
  EXPECT_EQ("unexpected end of file", Thrown([&] { in.ReadInt(); }));
  EXPECT_EQ("unexpected end of file", Thrown([&] { in.ReadString(); }));
}

TEST_F(ArchiveFile, ShortIntegerThenEndOfFile) {
  Put({0x05, 0x01});
  CInArchive in(Path());
  EXPECT_EQ("", Thrown([&] { in.ReadInt(); }));
  EXPECT_EQ("unexpected end of file", Thrown([&] { in.ReadInt(); }));
}

struct ShortTextCase {
  Bytes file;
  std::string text;  // what ReadString gives
};

// A prefix that promises more than the file holds never sizes the text: the bytes that are
// there come back with one zero byte for the rest, and the next read meets the end of the file.
TEST_F(ArchiveFile, TextCutShortByTheEndOfTheFile) {
  const ShortTextCase cases[] = {
      {{10, 0, 0, 0, 'a', 'b', 'c', 'd'}, std::string("abcd\0", 5)},
      {{9, 0, 0, 0, 'S', 'T', 'K', 'R', 'O', 'P', 'T', 'N'}, std::string("STKROPTN\0", 9)},
      {{0xFF, 0xFF, 0xFF, 0x7F, 'x'}, std::string("x\0", 2)},
      {{0xFF, 0xFF, 0xFF, 0x7F}, std::string("\0", 1)},
      // The length itself ran out: nothing more is there.
      {{0x02, 0x00}, std::string("\0", 1)},
  };
  for (const ShortTextCase& c : cases) {
    Put(c.file);
    CInArchive in(Path());
    std::string text;
    EXPECT_EQ("", Thrown([&] { text = in.ReadString(); }));
    EXPECT_EQ(c.text, text);
    EXPECT_EQ("unexpected end of file", Thrown([&] { in.ReadInt(); }));
  }
}

TEST_F(ArchiveFile, TextEndingExactlyAtTheEndOfTheFileIsWhole) {
  Put({3, 0, 0, 0, 'a', 'b', 'c'});
  CInArchive in(Path());
  EXPECT_EQ("abc", in.ReadString());
  EXPECT_EQ("", Thrown([&] { in.ReadInt(); }));
  EXPECT_EQ("unexpected end of file", Thrown([&] { in.ReadInt(); }));
}

TEST_F(ArchiveFile, NegativeLengthFailsWithAnotherException) {
  Put({0xFF, 0xFF, 0xFF, 0xFF, 'a'});
  CInArchive in(Path());
  EXPECT_THROW(in.ReadString(), std::length_error);
}

TEST_F(ArchiveFile, TheFileSizeIsToldWhereverTheReadStands) {
  for (const size_t size : {0u, 3u, 4u, 16u, 76u}) {
    Bytes bytes;
    for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(i + 1));
    Put(bytes);
    CInArchive in(Path());
    EXPECT_EQ(static_cast<long long>(size), in.GetFileSize()) << size;
    if (size < 8) continue;
    EXPECT_EQ(0x04030201, in.ReadInt());
    EXPECT_EQ(static_cast<long long>(size), in.GetFileSize()) << size;
    EXPECT_EQ(0x08070605, in.ReadInt()) << size;
  }
}

TEST_F(ArchiveFile, OpeningFailsWithTheFixedText) {
  const std::string inMissingDir = (m_dir / "nodir" / "a.bin").string();
  EXPECT_EQ("couldn't open file", Thrown([&] { COutArchive out(inMissingDir); }));
  EXPECT_EQ("couldn't open file", Thrown([&] { CInArchive in(inMissingDir); }));
  EXPECT_EQ("couldn't open file", Thrown([&] { CInArchive in(Path()); }));
  coretest::fs::create_directory(m_dir / "folder");
  EXPECT_EQ("couldn't open file", Thrown([&] { CInArchive in((m_dir / "folder").string()); }));
}

// A stream that fails beneath the archive: the write or read that meets it throws the text.
TEST_F(ArchiveFile, FailingStreamsThrowTheWriteAndReadTexts) {
  // /dev/full and the process's memory from address 0; under Wine, through drive Z:.
  std::string unwritable, unreadable;
  if (!vellora_test::FailingFiles(unwritable, unreadable)) GTEST_SKIP() << "needs Wine's drive Z:";
  {
    COutArchive out(unwritable);
    // The stream meets the failure once its buffer is passed on to the file.
    std::string thrown;
    for (int i = 0; i < (1 << 20) && thrown.empty(); ++i) thrown = Thrown([&] { out.WriteInt(i); });
    EXPECT_EQ("file write failed", thrown);
    EXPECT_EQ("file write failed", Thrown([&] { out.WriteString("abc"); }));
  }
  CInArchive in(unreadable);
  EXPECT_EQ("file read failed", Thrown([&] { in.ReadInt(); }));
}

TEST_F(ArchiveFile, BackslashNamesReachTheFile) {
  coretest::fs::create_directory(m_dir / "save2");
  {
    COutArchive out(m_dir.Str() + "\\save2\\page01.sav");
    out.WriteInt(1);
  }
  EXPECT_EQ(4u, coretest::ReadBytes(m_dir / "save2" / "page01.sav").size());
}

TEST_F(ArchiveFile, OpeningForWritingTruncates) {
  Put({1, 2, 3, 4, 5});
  { COutArchive out(Path()); }
  EXPECT_TRUE(coretest::ReadBytes(m_dir / "a.bin").empty());
}

}  // namespace
