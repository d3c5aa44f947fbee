// Byte-exact writers for every file format the program reads: the "V2" data bitmaps, real
// BMP resources, .cur/.ico directories, 8-bit PCM WAVE files. Written by hand because
// library writers emit newer header variants that the program's readers refuse.
#pragma once
#include "Image.h"
#include <string>
#include <vector>

namespace gen {

using Bytes = std::vector<uint8_t>;

// Creates parent directories; throws std::runtime_error on failure.
void WriteFile(const std::string& path, const Bytes& data);

// 24-bit bottom-up bitmap, pixels at byte 54; `signature` is "V2" or "BM".
Bytes EncodeBitmap(const Rgb& img, const char signature[2]);

struct CursorImage {
  const Surface* image;  // premultiplied ARGB32, square
  int hotX = 0, hotY = 0;
  bool png = false;  // stored as a PNG file, as icon directories do for 256 x 256
};
// Directory type 2 (cursor, hot spot in the entry) or 1 (icon).
Bytes EncodeIconDir(const std::vector<CursorImage>& images, bool cursor);

// The surface as a PNG file (straight alpha).
Bytes EncodePng(const Surface& image);

// Mono unsigned 8-bit samples at 22 050 Hz.
Bytes EncodeWave(const std::vector<uint8_t>& samples);

}  // namespace gen
