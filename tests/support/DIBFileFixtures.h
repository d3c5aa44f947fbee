// V2 bitmap data files made from a few header fields, for the tests of the DIB section pictures
// and of their header checks (both builds).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/DIBHeader.h"

namespace dib_files {

// Header fields of a V2 bitmap file; the defaults make a valid 24-bit picture.
struct BitmapFields {
  int width = 3;
  int height = 2;
  int bitCount = 24;
  uint32_t compression = 0;
  uint32_t infoSize = 40;
  int64_t offBits = -1;     // -1: right after header and colour table
  int paletteEntries = -1;  // -1: full table for depths of 8 or less
  int64_t pixelBytes = -1;  // -1: exactly the rows the header asks for
  char signature[2] = {'V', '2'};
};

inline void Put16At(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
inline void Put32At(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

inline uint32_t RowBytes(int width, int bitCount) {
  return static_cast<uint32_t>(((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4);
}

// Pixels are filled with a pattern: byte i holds i * 7 + 1, so every byte differs nearby.
inline std::vector<uint8_t> MakeBitmapFile(const BitmapFields& s) {
  int palette = s.paletteEntries;
  if (palette < 0) palette = s.bitCount <= 8 ? (1 << s.bitCount) : 0;
  const uint32_t offBits =
      s.offBits >= 0 ? static_cast<uint32_t>(s.offBits) : 14 + 40 + 4 * palette;
  uint64_t pixels = s.pixelBytes;
  if (s.pixelBytes < 0) {
    const uint64_t height = s.height < 0 ? -static_cast<int64_t>(s.height) : s.height;
    pixels = s.width > 0 ? RowBytes(s.width, s.bitCount) * height : 0;
  }
  const size_t headerEnd = 14 + 40 + 4 * palette;
  const size_t total = (offBits > headerEnd ? offBits : headerEnd) + pixels;
  std::vector<uint8_t> b(total, 0);
  b[0] = s.signature[0];
  b[1] = s.signature[1];
  Put32At(b, 2, static_cast<uint32_t>(total));
  Put32At(b, 10, offBits);
  Put32At(b, 14, s.infoSize);
  Put32At(b, 18, static_cast<uint32_t>(s.width));
  Put32At(b, 22, static_cast<uint32_t>(s.height));
  Put16At(b, 26, 1);
  Put16At(b, 28, s.bitCount);
  Put32At(b, 30, s.compression);
  for (int i = 0; i < palette; ++i) {
    // A grey ramp, so that index i shows as a known colour.
    const uint8_t level = static_cast<uint8_t>(palette > 1 ? i * 255 / (palette - 1) : 0);
    b[54 + 4 * i] = level;
    b[54 + 4 * i + 1] = level;
    b[54 + 4 * i + 2] = level;
  }
  for (uint64_t i = 0; i < pixels; ++i) b[total - pixels + i] = static_cast<uint8_t>(i * 7 + 1);
  return b;
}

// What the DIB section reader makes of a whole file, step for step: the file header, the header
// block read into a block of its own, then the checks of that block. On success the pixel rows
// are data[14 + infoSize, 14 + infoSize + imageSize).
struct CheckedFile {
  DIBHeaderFault fault = DIB_HEADER_OK;
  DWORD infoSize = 0;
  DWORD imageSize = 0;
  std::vector<uint8_t> block;  // DIBInfoBlockSize(infoSize) bytes, as GDI would get them
};

inline CheckedFile CheckFile(const uint8_t* data, size_t size) {
  CheckedFile out;
  out.fault = CheckDIBFileHeader(data, size < DIB_FILE_HEADER_SIZE ? size : DIB_FILE_HEADER_SIZE,
                                 size, &out.infoSize);
  if (out.fault != DIB_HEADER_OK) return out;
  out.block.assign(DIBInfoBlockSize(out.infoSize), 0);
  memcpy(out.block.data(), data + DIB_FILE_HEADER_SIZE, out.infoSize);
  out.fault = CheckDIBInfoBlock(out.block.data(), out.infoSize,
                                size - DIB_FILE_HEADER_SIZE - out.infoSize, &out.imageSize);
  return out;
}

inline CheckedFile CheckFile(const std::vector<uint8_t>& bytes) {
  return CheckFile(bytes.data(), bytes.size());
}

}  // namespace dib_files
