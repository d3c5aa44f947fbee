// Scene repaint cost: composing the whole scene with N stickers, against a memcpy of as many
// bytes as the compose writes (the background and every sticker's rectangle), and one drag
// step (a sticker moved, its two rectangles recomposed) as the idle flush does it.
//
// A figure's label "vs NAME" names its baseline; scripts/bench.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <string.h>

#include <vector>

#include "scene/AnimDoc.h"
#include "scene/AnimView.h"
#include "tests/support/BenchPictures.h"

namespace {

// A scene of the given number of stickers spread over the page, every fifth one flipped.
struct Scene {
  explicit Scene(int stickers) {
    view.SetDocument(&doc);
    doc.SetView(&view);
    CImage24* background = new CImage24(32, 32);
    background->Create(SCENE_WIDTH, SCENE_HEIGHT);
    memset(background->GetBits(), 0x5A, background->GetImageSize());
    doc.SetBackground(nullptr, background);
    for (int i = 0; i < stickers; ++i) {
      CSprite* s = new CSprite();
      LoadSticker(*s, i);
      s->OnLoaded();
      s->SetFlipped(i % 5 == 4);
      s->MoveTo((i * 97) % (SCENE_WIDTH - s->GetWidth()),
                (i * 61) % (SCENE_HEIGHT - s->GetHeight()));
      doc.GetSpriteList().Add(s);
    }
    view.Flush(nullptr);
  }
  CAnimDoc doc;
  CAnimView view;
};

size_t SceneBytes(int stickers) {
  return static_cast<size_t>(SCENE_WIDTH) * SCENE_HEIGHT * 3 +
         static_cast<size_t>(stickers) * BENCH_STICKER_SIZE * BENCH_STICKER_SIZE * 3;
}

void BM_SceneMemcpy(benchmark::State& state) {
  const size_t bytes = SceneBytes(static_cast<int>(state.range(0)));
  std::vector<unsigned char> from(bytes, 0x5A), to(bytes);
  unsigned char* dst = to.data();
  const unsigned char* src = from.data();
  for (auto _ : state) {
    benchmark::DoNotOptimize(dst);
    benchmark::DoNotOptimize(src);
    memcpy(dst, src, bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SceneMemcpy)->Arg(0)->Arg(20)->Arg(104);

void BM_ComposeWholeScene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene scene(n);
  const RECT whole = {0, 0, SCENE_WIDTH, SCENE_HEIGHT};
  for (auto _ : state) {
    scene.view.Compose(&whole);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SceneBytes(n)));
  state.SetLabel("vs BM_SceneMemcpy/" + std::to_string(n) + "; goal 1.25x");
}
BENCHMARK(BM_ComposeWholeScene)->Arg(0)->Arg(20)->Arg(104);

void BM_DragStep(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  CSprite* dragged = scene.doc.GetSpriteList().First();
  int x = 100;
  for (auto _ : state) {
    x = x >= 600 ? 100 : x + 3;
    dragged->MoveTo(x, 200);
    scene.view.Flush(nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DragStep)->Arg(20)->Arg(104);

}  // namespace
