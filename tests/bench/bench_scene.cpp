// Scene repaint cost: composing the whole scene with a full album page of stickers, and one
// drag step (a sticker moved, its two rectangles recomposed) as the idle flush does it.
#include <benchmark/benchmark.h>

#include "scene/AnimDoc.h"
#include "scene/AnimView.h"
#include "tests/support/BenchPictures.h"

namespace {

// A scene of the given number of 110 x 110 stickers spread over the page.
struct Scene {
  explicit Scene(int stickers) {
    view.SetDocument(&doc);
    doc.SetView(&view);
    CImage24* background = new CImage24(32, 32);
    background->Create(SCENE_WIDTH, SCENE_HEIGHT);
    doc.SetBackground(nullptr, background);
    for (int i = 0; i < stickers; ++i) {
      CSprite* s = new CSprite();
      s->Create(110, 110);
      PaintSticker(*s);
      s->MoveTo((i * 97) % (SCENE_WIDTH - 110), (i * 61) % (SCENE_HEIGHT - 110));
      doc.GetSpriteList().Add(s);
    }
    view.Flush(nullptr);
  }
  CAnimDoc doc;
  CAnimView view;
};

void BM_ComposeWholeScene(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  const RECT whole = {0, 0, SCENE_WIDTH, SCENE_HEIGHT};
  for (auto _ : state) {
    scene.view.Compose(&whole);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeWholeScene)->Arg(0)->Arg(20)->Arg(100);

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
BENCHMARK(BM_DragStep)->Arg(20)->Arg(100);

}  // namespace
