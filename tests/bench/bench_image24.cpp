// Blit throughput: the frame buffer's opaque background copy and the keyed sticker copies that
// every repaint makes.
#include <benchmark/benchmark.h>

#include "imaging/Image24.h"

namespace {

// A sticker-like picture: a disc of colour on the magenta key.
void PaintSticker(CImage24& image) {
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

void BM_OpaqueSceneBlit(benchmark::State& state) {
  CImage24 background(844, 588), frame(844, 588);
  for (auto _ : state) {
    background.Blit(&frame, 0, 0, 844, 588, 0, 0, IMAGE24_NO_KEY);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 844 * 588 * 3);
}
BENCHMARK(BM_OpaqueSceneBlit);

void BM_KeyedStickerBlit(benchmark::State& state) {
  const bool mirrored = state.range(0) != 0;
  CImage24 sticker(120, 110), frame(844, 588);
  PaintSticker(sticker);
  for (auto _ : state) {
    if (mirrored)
      sticker.BlitMirrored(&frame, 300, 200, 120, 110, 0, 0, 0x00FF00FF);
    else
      sticker.Blit(&frame, 300, 200, 120, 110, 0, 0, 0x00FF00FF);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 120 * 110);
}
BENCHMARK(BM_KeyedStickerBlit)->Arg(0)->Arg(1);

}  // namespace
