// The header checks of the DIB section pictures, on a file's bytes: every damaged header is
// refused with its fault before anything is allocated from it, and a header that passes
// describes a block and pixel rows that lie inside the file.
#include "imaging/DIBHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/DIBFileFixtures.h"

namespace {

using dib_files::BitmapFields;
using dib_files::CheckFile;
using dib_files::MakeBitmapFile;

struct Refusal {
  const char* name;
  BitmapFields fields;
  int64_t truncateTo;  // -1: whole file
  DIBHeaderFault fault;
};

BitmapFields With(void (*edit)(BitmapFields&)) {
  BitmapFields s;
  edit(s);
  return s;
}

class DIBHeaderRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(DIBHeaderRefusal, RefusesWithItsFault) {
  const Refusal& r = GetParam();
  std::vector<uint8_t> bytes = MakeBitmapFile(r.fields);
  if (r.truncateTo >= 0) bytes.resize(static_cast<size_t>(r.truncateTo));
  EXPECT_EQ(CheckFile(bytes).fault, r.fault);
}

INSTANTIATE_TEST_SUITE_P(
    DamagedFiles, DIBHeaderRefusal,
    ::testing::Values(
        Refusal{"Empty", BitmapFields{}, 0, DIB_SHORT_FILE},
        Refusal{"TenBytes", BitmapFields{}, 10, DIB_SHORT_FILE},
        Refusal{"WrongSignature", With([](BitmapFields& s) {
                  s.signature[0] = 'B';
                  s.signature[1] = 'M';
                }),
                -1, DIB_WRONG_TYPE},
        // Below 54 the header block would be smaller than the header read into it.
        Refusal{"OffsetBelowHeader", With([](BitmapFields& s) { s.offBits = 40; }), -1,
                DIB_OFFSET_TOO_SMALL},
        // Below 14 the block size would wrap to about 4 GiB.
        Refusal{"OffsetBelowFileHeader", With([](BitmapFields& s) { s.offBits = 10; }), -1,
                DIB_OFFSET_TOO_SMALL},
        Refusal{"OffsetPastEnd", With([](BitmapFields& s) {
                  s.offBits = 5000;
                  s.pixelBytes = 0;
                }),
                100, DIB_SHORT_FILE},
        Refusal{"NegativeHeight", With([](BitmapFields& s) { s.height = -2; }), -1,
                DIB_BAD_METRICS},
        Refusal{"ZeroWidth", With([](BitmapFields& s) {
                  s.width = 0;
                  s.pixelBytes = 16;
                }),
                -1, DIB_BAD_METRICS},
        Refusal{"NegativeWidth", With([](BitmapFields& s) {
                  s.width = -3;
                  s.pixelBytes = 24;
                }),
                -1, DIB_BAD_METRICS},
        // 0x7FFFFFFF x 24 bits wraps 32-bit row arithmetic.
        Refusal{"HugeWidth", With([](BitmapFields& s) {
                  s.width = 0x7FFFFFFF;
                  s.pixelBytes = 64;
                }),
                -1, DIB_BAD_METRICS},
        Refusal{"SizeOverflow", With([](BitmapFields& s) {
                  s.width = 0x10000;
                  s.height = 0x10000;
                  s.pixelBytes = 64;
                }),
                -1, DIB_BAD_METRICS},
        Refusal{"PixelsPastEnd", With([](BitmapFields& s) {
                  s.width = 4000;
                  s.height = 4000;
                  s.pixelBytes = 64;
                }),
                -1, DIB_PIXELS_PAST_END},
        Refusal{"ShortPixelData", BitmapFields{}, 54 + 20, DIB_PIXELS_PAST_END},
        Refusal{"Compressed", With([](BitmapFields& s) { s.compression = 1; }), -1, DIB_COMPRESSED},
        Refusal{"Os2Header", With([](BitmapFields& s) { s.infoSize = 12; }), -1, DIB_NOT_WINDOWS},
        Refusal{"LaterHeader", With([](BitmapFields& s) { s.infoSize = 108; }), -1,
                DIB_NOT_WINDOWS},
        // GDI reads 256 colours of an 8-bit header whose count was cleared.
        Refusal{"ShortColourTable", With([](BitmapFields& s) {
                  s.bitCount = 8;
                  s.paletteEntries = 16;
                }),
                -1, DIB_BAD_METRICS},
        Refusal{"NoColourTable", With([](BitmapFields& s) {
                  s.bitCount = 1;
                  s.paletteEntries = 0;
                }),
                -1, DIB_BAD_METRICS}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(DIBHeader, RowsArePaddedToWholeWords) {
  struct Case {
    int width, height, bitCount;
    DWORD imageSize;
  };
  // 72 bits are 2 words and 8 bits: 3 words a row. 33 bits: 2 words.
  for (const Case& c : {Case{3, 2, 24, 24}, Case{33, 1, 1, 8}, Case{4, 3, 24, 36},
                        Case{5, 2, 8, 16}, Case{1, 1, 32, 4}, Case{7, 3, 4, 12}}) {
    BitmapFields fields;
    fields.width = c.width;
    fields.height = c.height;
    fields.bitCount = c.bitCount;
    const std::vector<uint8_t> bytes = MakeBitmapFile(fields);
    const auto checked = CheckFile(bytes);
    ASSERT_EQ(checked.fault, DIB_HEADER_OK) << c.width << "x" << c.height << "x" << c.bitCount;
    EXPECT_EQ(checked.imageSize, c.imageSize);
    // The rows end exactly at the end of a file made to hold them.
    EXPECT_EQ(DIB_FILE_HEADER_SIZE + checked.infoSize + checked.imageSize, bytes.size());
  }
}

TEST(DIBHeader, FieldsGdiMustNotTakeFromTheFileAreCleared) {
  std::vector<uint8_t> bytes = MakeBitmapFile(BitmapFields{});
  for (size_t at = 14 + 24; at < 14 + 40; ++at) bytes[at] = 0xA5;  // resolution and colour counts
  const auto checked = CheckFile(bytes);
  ASSERT_EQ(checked.fault, DIB_HEADER_OK);
  BITMAPINFOHEADER header;
  memcpy(&header, checked.block.data(), sizeof header);
  EXPECT_EQ(header.biXPelsPerMeter, 0);
  EXPECT_EQ(header.biYPelsPerMeter, 0);
  EXPECT_EQ(header.biClrUsed, 0u);
  EXPECT_EQ(header.biClrImportant, 0u);
  EXPECT_EQ(header.biWidth, 3);
  EXPECT_EQ(header.biBitCount, 24);
}

TEST(DIBHeader, BlockIsNeverSmallerThanABitmapInfo) {
  EXPECT_EQ(DIBInfoBlockSize(40), sizeof(BITMAPINFO));
  EXPECT_EQ(DIBInfoBlockSize(44), sizeof(BITMAPINFO));
  EXPECT_EQ(DIBInfoBlockSize(40 + 1024), 40u + 1024u);
}

TEST(DIBHeader, MetricsAloneSayWhyTheyRefuse) {
  BITMAPINFOHEADER header{};
  header.biSize = 12;
  header.biWidth = 3;
  header.biHeight = 2;
  header.biBitCount = 24;
  DWORD size = 77;
  EXPECT_EQ(ComputeDIBMetrics(reinterpret_cast<const BYTE*>(&header), 40, &size), DIB_NOT_WINDOWS);
  header.biSize = 40;
  EXPECT_EQ(ComputeDIBMetrics(reinterpret_cast<const BYTE*>(&header), 40, &size), DIB_HEADER_OK);
  EXPECT_EQ(size, 24u);
}

}  // namespace
