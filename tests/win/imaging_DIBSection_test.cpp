// DIB section pictures read from V2 bitmap files: damaged headers are refused with their
// log lines and nothing outside a block is read or written; good files draw pixel for pixel.
#include <gtest/gtest.h>

#include "tests/support/ScreensFixtures.h"
#include "files/FileManager.h"
#include "files/StartDirectory.h"
#include "imaging/CellDIBSection.h"
#include "imaging/DIBSection.h"

using namespace screens_test;

namespace {

const char kBadRead[] = "CDIBSection::ReadSection: Bad file read.";
const char kWrongType[] = "CDIBSection::ReadSection: Not the correct file type.";
const char kCompressed[] = "CDIBSection::ReadSection: Not an uncompressed format.";
const char kSizeProblem[] = "CDIBSection::ReadSection: BITMAPINFOHEADER size problem.";
const char kOs2[] =
    "CDIBSection::ComputeMetrics: Not a valid Windows bitmap -- probably an OS/2 bitmap";
const char kShortImage[] = "CDIBSection::ReadSection: Bad bitmap image read.";
const char kNoImage[] = "CDIBSection::Draw: No image to draw.";

class DIBSectionTest : public ::testing::Test {
 protected:
  void SetUp() override { g_strStartDirectory = m_dir.path(); }
  void TearDown() override { g_strStartDirectory.clear(); }

  int Read(CDIBSection& dib, const std::vector<uint8_t>& bytes) {
    m_dir.Write("picture.dat", bytes);
    CMappedFile file(true);
    EXPECT_NE(file.OpenForRead("\\picture.dat"), 0);
    const int result = dib.ReadSection(file, nullptr);
    file.Close();
    return result;
  }

  ScratchDir m_dir;
};

struct Refusal {
  const char* name;
  BitmapFields fields;
  int64_t truncateTo;  // -1: whole file
  const char* line;
  const char* alsoLine;
};

BitmapFields With(void (*edit)(BitmapFields&)) {
  BitmapFields s;
  edit(s);
  return s;
}

class DIBSectionRefusal : public DIBSectionTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DIBSectionRefusal, RefusesWithItsLogLineAndLoadsNothing) {
  const Refusal& r = GetParam();
  std::vector<uint8_t> bytes = MakeBitmapFile(r.fields);
  if (r.truncateTo >= 0) bytes.resize(static_cast<size_t>(r.truncateTo));
  CDIBSection dib;
  EXPECT_EQ(Read(dib, bytes), 0);
  const std::string log = m_dir.Log();
  EXPECT_TRUE(Contains(log, r.line)) << log;
  if (r.alsoLine) {
    EXPECT_TRUE(Contains(log, r.alsoLine)) << log;
  }
  EXPECT_EQ(dib.GetBitmap(), nullptr);

  // Nothing reaches the surface from a refused file.
  Surface surface(8, 8, RGB(9, 9, 9));
  EXPECT_EQ(dib.Draw(surface.dc(), POINT{0, 0}, nullptr), 0);
  EXPECT_EQ(surface.At(0, 0), RGB(9, 9, 9));
}

INSTANTIATE_TEST_SUITE_P(
    DamagedFiles, DIBSectionRefusal,
    ::testing::Values(
        Refusal{"TenBytes", BitmapFields{}, 10, kBadRead, nullptr},
        Refusal{"WrongSignature", With([](BitmapFields& s) {
                  s.signature[0] = 'B';
                  s.signature[1] = 'M';
                }),
                -1, kWrongType, nullptr},
        // Below 54 the header block would be smaller than the header read into it.
        Refusal{"OffsetBelowHeader", With([](BitmapFields& s) { s.offBits = 40; }), -1,
                kSizeProblem, nullptr},
        // Below 14 the block size would wrap to about 4 GiB.
        Refusal{"OffsetBelowFileHeader", With([](BitmapFields& s) { s.offBits = 10; }), -1,
                kSizeProblem, nullptr},
        Refusal{"OffsetPastEnd", With([](BitmapFields& s) {
                  s.offBits = 5000;
                  s.pixelBytes = 0;
                }),
                100, kBadRead, nullptr},
        Refusal{"NegativeHeight", With([](BitmapFields& s) { s.height = -2; }), -1, kSizeProblem,
                nullptr},
        Refusal{"ZeroWidth", With([](BitmapFields& s) {
                  s.width = 0;
                  s.pixelBytes = 16;
                }),
                -1, kSizeProblem, nullptr},
        Refusal{"NegativeWidth", With([](BitmapFields& s) {
                  s.width = -3;
                  s.pixelBytes = 24;
                }),
                -1, kSizeProblem, nullptr},
        // 0x7FFFFFFF x 24 bits wraps 32-bit row arithmetic.
        Refusal{"HugeWidth", With([](BitmapFields& s) {
                  s.width = 0x7FFFFFFF;
                  s.pixelBytes = 64;
                }),
                -1, kSizeProblem, nullptr},
        Refusal{"SizeOverflow", With([](BitmapFields& s) {
                  s.width = 0x10000;
                  s.height = 0x10000;
                  s.pixelBytes = 64;
                }),
                -1, kSizeProblem, nullptr},
        // The header asks for far more pixels than the file holds: refused before allocating.
        Refusal{"PixelsPastEnd", With([](BitmapFields& s) {
                  s.width = 4000;
                  s.height = 4000;
                  s.pixelBytes = 64;
                }),
                -1, kShortImage, nullptr},
        Refusal{"ShortPixelData", BitmapFields{}, 54 + 20, kShortImage, nullptr},
        Refusal{"Compressed", With([](BitmapFields& s) { s.compression = 1; }), -1, kCompressed,
                nullptr},
        Refusal{"Os2Header", With([](BitmapFields& s) { s.infoSize = 12; }), -1, kOs2,
                kSizeProblem},
        // GDI reads 256 colours of an 8-bit header whose count was cleared.
        Refusal{"ShortColourTable", With([](BitmapFields& s) {
                  s.bitCount = 8;
                  s.paletteEntries = 16;
                }),
                -1, kSizeProblem, nullptr}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(DIBSectionTest, RowsArePaddedToWholeWords) {
  struct Case {
    int width, height, bitCount;
    DWORD imageSize;
  };
  // 72 bits are 2 words and 8 bits: 3 words a row. 33 bits: 2 words.
  for (const Case& c :
       {Case{3, 2, 24, 24}, Case{33, 1, 1, 8}, Case{4, 3, 24, 36}, Case{5, 2, 8, 16}}) {
    BitmapFields fields;
    fields.width = c.width;
    fields.height = c.height;
    fields.bitCount = c.bitCount;
    CDIBSection dib;
    ASSERT_EQ(Read(dib, MakeBitmapFile(fields)), 1)
        << c.width << "x" << c.height << "x" << c.bitCount;
    EXPECT_EQ(dib.GetImageSize(), c.imageSize);
    EXPECT_EQ(
        std::memcmp(dib.GetBits(),
                    MakeBitmapFile(fields).data() + (MakeBitmapFile(fields).size() - c.imageSize),
                    c.imageSize),
        0);
  }
}

TEST_F(DIBSectionTest, DrawsWholePictureOrACellTopDown) {
  const auto colour = [](int x, int y) { return RGB(10 + x * 20, 100 + y * 30, 7); };
  CDIBSection dib;
  ASSERT_EQ(Read(dib, MakePicture(5, 4, colour)), 1);

  Surface whole(16, 16);
  EXPECT_EQ(dib.Draw(whole.dc(), POINT{2, 3}, nullptr), 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(whole.At(2 + x, 3 + y), colour(x, y)) << x << "," << y;
  EXPECT_EQ(whole.At(7, 3), RGB(1, 2, 3));
  EXPECT_EQ(whole.At(2, 7), RGB(1, 2, 3));

  // A cell's y counts from the top of the picture whatever the file's row order.
  Surface part(16, 16);
  const CellRect cell{1, 2, 3, 2};
  EXPECT_EQ(dib.Draw(part.dc(), POINT{0, 0}, &cell), 1);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(part.At(x, y), colour(1 + x, 2 + y));
  EXPECT_EQ(part.At(3, 0), RGB(1, 2, 3));
}

TEST_F(DIBSectionTest, LoadOfMissingFileLogsBadReadAndDrawsNothing) {
  static const CellRect cells[] = {{0, 0, 4, 4}};
  BitmapDescriptor missing{1, cells, "\\no-such-file.dat"};
  CCellDIBSection picture;
  picture.SetDescriptor(&missing);
  picture.Load(nullptr);
  EXPECT_TRUE(Contains(m_dir.Log(), kBadRead));
  Surface surface(8, 8, RGB(9, 9, 9));
  EXPECT_EQ(picture.DrawCell(surface.dc(), 0, POINT{0, 0}), 0);
  EXPECT_EQ(surface.At(1, 1), RGB(9, 9, 9));
  EXPECT_TRUE(Contains(m_dir.Log(), kNoImage));
}

// A damaged picture is drawn on every paint (the title's tile 12 288 times a screen): one line
// tells it, until the picture is read again.
TEST_F(DIBSectionTest, NothingToDrawIsLoggedOncePerPicture) {
  const auto lines = [this] {
    const std::string log = m_dir.Log();
    int count = 0;
    for (size_t at = log.find(kNoImage); at != std::string::npos; at = log.find(kNoImage, at + 1)) {
      ++count;
    }
    return count;
  };
  std::vector<uint8_t> damaged = MakeBitmapFile(BitmapFields{});
  damaged.resize(10);
  CDIBSection first, second;
  EXPECT_EQ(Read(first, damaged), 0);
  EXPECT_EQ(Read(second, damaged), 0);
  Surface surface(8, 8);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(first.Draw(surface.dc(), POINT{0, 0}, nullptr), 0);
    EXPECT_EQ(second.Draw(surface.dc(), POINT{0, 0}, nullptr), 0);
  }
  EXPECT_EQ(lines(), 2);

  // Read again (and damaged again): a new picture, told once more.
  EXPECT_EQ(Read(first, damaged), 0);
  for (int i = 0; i < 3; ++i) first.Draw(surface.dc(), POINT{0, 0}, nullptr);
  EXPECT_EQ(lines(), 3);
}

TEST_F(DIBSectionTest, ReadingAgainReplacesThePicture) {
  CDIBSection dib;
  ASSERT_EQ(Read(dib, MakePicture(2, 2, [](int, int) { return RGB(255, 0, 0); })), 1);
  ASSERT_EQ(Read(dib, MakePicture(3, 1, [](int, int) { return RGB(0, 0, 255); })), 1);
  EXPECT_EQ(dib.GetWidth(), 3);
  EXPECT_EQ(dib.GetHeight(), 1);
  Surface surface(4, 4);
  dib.Draw(surface.dc(), POINT{0, 0}, nullptr);
  EXPECT_EQ(surface.At(2, 0), RGB(0, 0, 255));
  dib.Release();
  EXPECT_EQ(dib.GetBitmap(), nullptr);
  EXPECT_EQ(dib.GetInfo(), nullptr);
}

}  // namespace

// A picture not shown for a while gives its section back and draws the same pixels when it is
// shown again, read from its file; one that never loaded stays as it was, logging nothing more.
TEST_F(DIBSectionTest, AParkedPictureDrawsItsPixelsAgainFromItsFile) {
  const auto colour = [](int x, int y) { return RGB(30 + x * 9, 200 - y * 7, (x * y) & 0xFF); };
  m_dir.Write("sheet.dat", MakePicture(24, 12, colour));
  static const CellRect cells[] = {{0, 0, 12, 12}, {12, 0, 12, 12}};
  BitmapDescriptor sheet{2, cells, "\\sheet.dat"};
  BitmapDescriptor missing{2, cells, "\\no-such-file.dat"};
  CCellDIBSection picture, absent;
  picture.SetDescriptor(&sheet);
  absent.SetDescriptor(&missing);
  picture.Load(nullptr);
  absent.Load(nullptr);
  const std::string logBefore = m_dir.Log();

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    picture.Park();
    absent.Park();
    EXPECT_TRUE(picture.IsParked());
    EXPECT_EQ(picture.GetBitmap(), nullptr);
    EXPECT_FALSE(absent.IsParked());
    Surface surface(16, 16, RGB(1, 2, 3));
    EXPECT_EQ(picture.DrawCell(surface.dc(), 1, POINT{2, 2}), 1);
    EXPECT_FALSE(picture.IsParked());
    EXPECT_NE(picture.GetBitmap(), nullptr);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x)
        ASSERT_EQ(surface.At(2 + x, 2 + y), colour(12 + x, y)) << x << "," << y;
    EXPECT_EQ(surface.At(14, 2), RGB(1, 2, 3));
  }
  // Drawn twice without a park between: read once.
  Surface surface(16, 16);
  EXPECT_EQ(picture.DrawCell(surface.dc(), 0, POINT{0, 0}), 1);
  EXPECT_EQ(surface.At(3, 4), colour(3, 4));
  // Only the missing file's one "nothing to draw" line is new: the parked picture read cleanly.
  EXPECT_EQ(absent.DrawCell(surface.dc(), 0, POINT{0, 0}), 0);
  const std::string log = m_dir.Log();
  EXPECT_EQ(log.substr(0, logBefore.size()), logBefore);
  EXPECT_FALSE(Contains(log.substr(logBefore.size()), kBadRead)) << log;
}
