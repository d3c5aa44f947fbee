// Page change, as far as it runs natively: the restore of 100 stickers from a save file (the
// pictures, the sprites, the compose of what they cover), and the whole scene change (save,
// rebuild, restore, compose). The baseline is reading the same 100 sticker files, which is what
// every restore used to cost before the pictures were shared. Both need the generated pictures.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "files/DataFiles.h"
#include "files/StartDirectory.h"
#include "scene/AnimDoc.h"
#include "scene/AnimView.h"
#include "tests/support/BenchPictures.h"
#include "tests/support/BenchStart.h"

namespace {

constexpr int kStickers = 100;

int StickerId(int i) { return (i * 9) % STICKER_COUNT; }

// The middle scene with 100 stickers, saved.
struct Page {
  Page() {
    view.SetDocument(&doc);
    doc.SetView(&view);
    doc.BuildScene(nullptr, g_astrBackgroundFiles[g_SceneIndex.GetIndex()], g_aDecorations);
    for (int i = 0; i < kStickers; ++i) {
      const POINT at = {(i * 97) % (SCENE_WIDTH - 96), (i * 61) % (SCENE_HEIGHT - 96)};
      CSprite* s = doc.CreateSprite(g_astrStickerFiles[StickerId(i)], StickerId(i), &at);
      if (s && i % 5 == 4) s->SetFlipped(1);
    }
    doc.SaveScene();
    view.Flush(nullptr);
  }
  CAnimDoc doc;
  CAnimView view;
};

void BM_ReadStickerFiles(benchmark::State& state) {
  BenchStart start;
  if (!start.Ready()) return state.SkipWithError("no generated pictures");
  for (auto _ : state) {
    for (int i = 0; i < kStickers; ++i) {
      CImage24 picture(32, 32);
      picture.LoadFile(g_astrStickerFiles[StickerId(i)]);
      benchmark::DoNotOptimize(picture.GetHeader());
    }
  }
}
BENCHMARK(BM_ReadStickerFiles)->Unit(benchmark::kMillisecond);

void BM_RestoreStickers(benchmark::State& state) {
  BenchStart start;
  if (!start.Ready()) return state.SkipWithError("no generated pictures");
  Page page;
  const RECT whole = {0, 0, SCENE_WIDTH, SCENE_HEIGHT};
  for (auto _ : state) {
    // As after a new background: the whole scene is dirty, the stickers are gone.
    page.doc.ClearSprites();
    page.view.AddDirtyRect(whole);
    page.doc.ReadSprites(start.SaveFile());
    page.view.Flush(nullptr);
  }
  if (page.doc.GetSpriteList().GetCount() != kStickers) state.SkipWithError("restore failed");
  state.SetLabel("vs BM_ReadStickerFiles");
}
BENCHMARK(BM_RestoreStickers)->Unit(benchmark::kMillisecond);

void BM_PageChange(benchmark::State& state) {
  BenchStart start;
  if (!start.Ready()) return state.SkipWithError("no generated pictures");
  Page page;
  for (auto _ : state) {
    page.doc.ChangeScene(SCENE_DIRECTION_SAME);
    page.view.Flush(nullptr);
  }
  state.SetLabel("vs BM_ReadStickerFiles; goal 8ms");
}
BENCHMARK(BM_PageChange)->Unit(benchmark::kMillisecond);

}  // namespace
