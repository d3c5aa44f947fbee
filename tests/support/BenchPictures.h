// Pictures for the benchmarks: the generated sticker pictures when the assets were built,
// otherwise a sticker-like disc of colour on the magenta key of the same 96 x 96 size.
#pragma once

#include <string>

#include "files/DataFiles.h"
#include "files/StartDirectory.h"
#include "imaging/Image24.h"

#ifndef VELLORA_ASSET_DIR
#define VELLORA_ASSET_DIR ""
#endif

constexpr int BENCH_STICKER_SIZE = 96;

inline void PaintSticker(CImage24& image) {
  const int w = image.GetWidth(), h = image.GetHeight();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      BYTE* p = image.PixelAddress(x, y);
      const int dx = 2 * x - w, dy = 2 * y - h;
      const bool inside = dx * dx + dy * dy < w * h;
      p[0] = inside ? 40 : 255;
      p[1] = inside ? static_cast<BYTE>(x) : 0;
      p[2] = inside ? static_cast<BYTE>(y) : 255;
    }
}

// The start directory holding data2/ with the generated pictures; empty without them.
inline std::string BenchAssetDirectory() {
  static const std::string dir = [] {
    const std::string saved = g_strStartDirectory;
    g_strStartDirectory = VELLORA_ASSET_DIR;
    CImage24 probe(32, 32);
    const bool there = *VELLORA_ASSET_DIR && probe.LoadFile(g_astrStickerFiles[0]);
    g_strStartDirectory = saved;
    return there ? std::string(VELLORA_ASSET_DIR) : std::string();
  }();
  return dir;
}

// Sticker picture number index (of the 224) into the image.
inline void LoadSticker(CImage24& image, int index) {
  const std::string dir = BenchAssetDirectory();
  if (!dir.empty()) {
    const std::string saved = g_strStartDirectory;
    g_strStartDirectory = dir;
    const bool loaded = image.LoadFile(g_astrStickerFiles[index % STICKER_COUNT]);
    g_strStartDirectory = saved;
    if (loaded) return;
  }
  image.Create(BENCH_STICKER_SIZE, BENCH_STICKER_SIZE);
  PaintSticker(image);
}
