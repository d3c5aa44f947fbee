// A drop among 100 stickers as the window's thread handles it: the sticker picked up, carried,
// put down, and the dirty rectangles composed. Against it, the same with the page saved at
// once as the program saves it (its records taken and handed to the page writer's thread),
// and with the save written on the window's thread itself, which is what the writer spares
// the window. Needs the generated pictures.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "files/DataFiles.h"
#include "files/StartDirectory.h"
#include "scene/AnimDoc.h"
#include "scene/AnimView.h"
#include "tests/support/BenchStart.h"

namespace {

constexpr int kStickers = 100;

int StickerId(int i) { return (i * 9) % STICKER_COUNT; }

enum SaveMode { NO_SAVE, SAVED_BY_THE_WRITER, WRITTEN_AT_ONCE };

void Drop(benchmark::State& state, SaveMode mode) {
  BenchStart start;
  if (!start.Ready()) return state.SkipWithError("no generated pictures");
  CAnimDoc doc;
  CAnimView view;
  view.SetDocument(&doc);
  doc.SetView(&view);
  if (mode == SAVED_BY_THE_WRITER) doc.StartPageWriter();
  doc.BuildScene(nullptr, g_astrBackgroundFiles[g_SceneIndex.GetIndex()], g_aDecorations);
  for (int i = 0; i < kStickers; ++i) {
    const POINT at = {(i * 97) % (SCENE_WIDTH - 96), (i * 61) % (SCENE_HEIGHT - 96)};
    doc.CreateSprite(g_astrStickerFiles[StickerId(i)], StickerId(i), &at);
  }
  // The nearest sticker, carried back and forth between two places.
  const POINT at = {400, 300};
  doc.CreateSprite(g_astrStickerFiles[0], 0, &at);
  view.Flush(nullptr);
  int x = 420, y = 320, dx = 60;
  for (auto _ : state) {
    view.OnLButtonDown(nullptr, 1, x, y);
    view.OnMouseMove(nullptr, 1, x + dx / 2, y);
    view.OnMouseMove(nullptr, 1, x + dx, y);
    view.OnLButtonUp(nullptr, 0, x + dx, y);
    view.Flush(nullptr);
    if (mode != NO_SAVE) doc.SaveChangedPage();
    x += dx;
    dx = -dx;
  }
  doc.FinishSaves();
  state.SetLabel(mode == NO_SAVE ? "" : "vs BM_Drop");
}

void BM_Drop(benchmark::State& state) { Drop(state, NO_SAVE); }
void BM_DropSavedByThePageWriter(benchmark::State& state) { Drop(state, SAVED_BY_THE_WRITER); }
void BM_DropWrittenOnTheWindowsThread(benchmark::State& state) { Drop(state, WRITTEN_AT_ONCE); }
BENCHMARK(BM_Drop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropSavedByThePageWriter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropWrittenOnTheWindowsThread)->Unit(benchmark::kMicrosecond);

}  // namespace
