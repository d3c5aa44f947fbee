// Blit throughput: the frame buffer's opaque background copy and the keyed sticker copies that
// every repaint makes.
#include <benchmark/benchmark.h>

#include "imaging/Image24.h"
#include "tests/support/BenchPictures.h"

namespace {

void BM_OpaqueSceneBlit(benchmark::State& state) {
  CImage24 background(844, 588), frame(844, 588);
  for (auto _ : state) {
    background.Blit(&frame, 0, 0, 844, 588, 0, 0, IMAGE24_NO_KEY);
    // Makes the compiler treat the written pixels as used, so that it cannot drop the copy.
    benchmark::ClobberMemory();
  }
  // Three bytes a pixel: 844 * 588 * 3 = 1,488,816 bytes for each pass.
  state.SetBytesProcessed(state.iterations() * 844 * 588 * 3);
}
BENCHMARK(BM_OpaqueSceneBlit);

// Argument 0 times the plain blit and 1 the mirrored one, with the same picture, place and size,
// so the two rates compare directly.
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
  // Counts the whole rectangle, keyed pixels included: 120 * 110 = 13,200 for each pass.
  state.SetItemsProcessed(state.iterations() * 120 * 110);
}
BENCHMARK(BM_KeyedStickerBlit)->Arg(0)->Arg(1);

}  // namespace
