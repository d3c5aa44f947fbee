// Feeds arbitrary bytes to the header checks of the DIB section reader, in the order it reads a
// file: the file header, the header block, the checks of that block. Whatever passes is then
// read as GDI would read it (the info header with the full colour table of its depth, and every
// row of the pixel block), each from a copy of exactly the bytes the checks vouched for, so that
// a check that lets too much through shows as an out-of-bounds read.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "imaging/DIBHeader.h"
#include "tests/support/DIBFileFixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const dib_files::CheckedFile checked = dib_files::CheckFile(data, size);
  if (checked.fault != DIB_HEADER_OK) return 0;

  BITMAPINFOHEADER header;
  memcpy(&header, checked.block.data(), sizeof header);
  if (header.biClrUsed != 0 || header.biClrImportant != 0) __builtin_trap();
  const size_t table = header.biBitCount <= 8 ? sizeof(RGBQUAD) << header.biBitCount : 0;
  const std::vector<uint8_t> block(data + DIB_FILE_HEADER_SIZE,
                                   data + DIB_FILE_HEADER_SIZE + checked.infoSize);
  unsigned sum = 0;
  for (size_t i = 0; i < DIB_INFO_HEADER_SIZE + table; i += 4) sum += block[i];

  // GDI's own stride: rows padded to 32 bits, bottom-up.
  const unsigned long long stride =
      (static_cast<unsigned long long>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
  if (stride * static_cast<unsigned long long>(header.biHeight) != checked.imageSize)
    __builtin_trap();
  const uint8_t* const rows = data + DIB_FILE_HEADER_SIZE + checked.infoSize;
  const std::vector<uint8_t> pixels(rows, rows + checked.imageSize);
  for (size_t at = 0; at < pixels.size(); at += stride) sum += pixels[at + stride - 1];
  return static_cast<int>(sum & 0);
}
