#include "imaging/DIBHeader.h"

#include <climits>
#include <cstring>

namespace {

constexpr WORD kSignature = 'V' | ('2' << 8);

static_assert(sizeof(BITMAPFILEHEADER) == DIB_FILE_HEADER_SIZE, "file header layout");
static_assert(sizeof(BITMAPINFOHEADER) == DIB_INFO_HEADER_SIZE, "info header layout");

}  // namespace

DIBHeaderFault CheckDIBFileHeader(const BYTE* bytes, size_t count, unsigned long long fileSize,
                                  DWORD* infoSize) {
  if (count < DIB_FILE_HEADER_SIZE) return DIB_SHORT_FILE;
  BITMAPFILEHEADER header;
  memcpy(&header, bytes, sizeof header);
  if (header.bfType != kSignature) return DIB_WRONG_TYPE;
  // The offset sizes the header block: it must hold a whole BITMAPINFOHEADER (below 54 the block
  // would be smaller than the header read into it, below 14 the size wraps) and lie in the file.
  if (header.bfOffBits < DIB_FILE_HEADER_SIZE + DIB_INFO_HEADER_SIZE) return DIB_OFFSET_TOO_SMALL;
  if (header.bfOffBits > fileSize) return DIB_SHORT_FILE;
  *infoSize = header.bfOffBits - DIB_FILE_HEADER_SIZE;
  return DIB_HEADER_OK;
}

size_t DIBInfoBlockSize(DWORD infoSize) {
  return infoSize < sizeof(BITMAPINFO) ? sizeof(BITMAPINFO) : infoSize;
}

DIBHeaderFault CheckDIBInfoBlock(BYTE* block, DWORD infoSize, unsigned long long pixelBytes,
                                 DWORD* imageSize) {
  BITMAPINFOHEADER header;
  memcpy(&header, block, sizeof header);
  header.biXPelsPerMeter = 0;
  header.biYPelsPerMeter = 0;
  header.biClrUsed = 0;
  header.biClrImportant = 0;
  memcpy(block, &header, sizeof header);

  if (header.biCompression != BI_RGB) return DIB_COMPRESSED;
  const DIBHeaderFault fault = ComputeDIBMetrics(block, infoSize, imageSize);
  if (fault != DIB_HEADER_OK) return fault;
  // Refused before the caller allocates: a header may claim far more pixels than the file holds.
  if (*imageSize > pixelBytes) return DIB_PIXELS_PAST_END;
  return DIB_HEADER_OK;
}

DIBHeaderFault ComputeDIBMetrics(const BYTE* block, DWORD infoSize, DWORD* imageSize) {
  BITMAPINFOHEADER header;
  memcpy(&header, block, sizeof header);
  if (header.biSize != DIB_INFO_HEADER_SIZE) return DIB_NOT_WINDOWS;
  // A negative height (top-down rows) or width would make the size arithmetic wrap.
  if (header.biWidth <= 0 || header.biHeight <= 0) return DIB_BAD_METRICS;
  // With the colour count cleared GDI reads a full table of 2^bits entries for small depths.
  if (header.biBitCount <= 8) {
    const unsigned long long tableBytes = sizeof(RGBQUAD) << header.biBitCount;
    if (infoSize < DIB_INFO_HEADER_SIZE + tableBytes) return DIB_BAD_METRICS;
  }

  const unsigned long long rowBits =
      static_cast<unsigned long long>(header.biWidth) * header.biBitCount;
  unsigned long long rowWords = rowBits / 32;
  if (rowBits % 32) ++rowWords;
  const unsigned long long size = rowWords * 4 * static_cast<unsigned long long>(header.biHeight);
  // The size travels as an int byte count through the file object.
  if (size > static_cast<unsigned long long>(INT_MAX)) return DIB_BAD_METRICS;
  *imageSize = static_cast<DWORD>(size);
  return DIB_HEADER_OK;
}
