// Pictures for the benchmarks: a sticker-like disc of colour on the magenta key.
#pragma once

#include "imaging/Image24.h"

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
