// Benchmarks of what a child waits for on screen, run under Wine on a real X display: the
// title screen's paint, one drag step among 104 stickers (compose and present), the compose of
// that whole scene and a page change to a page of 100 stickers (the command to the scene
// presented). Each figure has a baseline measured in the same run, repetition by repetition: a
// full-screen BitBlt for the title, a BitBlt of the dragged rectangle for the drag, a memcpy of
// as many bytes for the compose, a redraw of the whole scene for the page change, and for a
// drop with its page saved at once (the window's part: its records taken and handed to the
// page writer) the same drop without the save.
//
//   bench_wine_screens OUT.json [REPETITIONS]
// Run in a start directory holding the generated data2/ (pictures and backgrounds).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "files/DataFiles.h"
#include "files/FileManager.h"
#include "files/StartDirectory.h"
#include "imaging/CellDIBSection.h"
#include "base/ScopedHandles.h"
#include "scene/AnimDoc.h"
#include "scene/AnimView.h"
#include "resources/Assets.h"

namespace {

constexpr int kDragStickers = 104;
constexpr int kPageStickers = 100;
constexpr int kDragSteps = 200;
constexpr int kComposes = 50;

double NowNs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return 1e9 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Drawing is only done once GDI has handed it on to the display.
template <typename Fn>
double TimeNs(Fn fn) {
  const double start = NowNs();
  fn();
  GdiFlush();
  return NowNs() - start;
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

HWND MakeWindow(const char* className, int x, int y, int width, int height) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  HWND wnd = CreateWindowExA(0, className, className, WS_POPUP | WS_VISIBLE, x, y, width, height,
                             nullptr, nullptr, wc.hInstance, nullptr);
  Pump();
  return wnd;
}

const CellRect kWholeTitle[] = {{0, 0, 460, 468}};
BitmapDescriptor s_TileDescriptor = {1, kWholeTitle, "\\data2\\m0001.dat"};
BitmapDescriptor s_TitleDescriptor = {1, kWholeTitle, "\\data2\\m0005.dat"};

// The title screen's paint as it was: 12 288 draws of the tile's whole cell.
void PaintCellByCell(HDC hdc, CCellDIBSection& picture, CCellDIBSection& tile) {
  CMemoryDC memory(hdc);
  CGdiObject<HBITMAP> surface(CreateCompatibleBitmap(hdc, g_nScreenWidth, g_nScreenHeight));
  CSelectObject selected(memory, surface);
  for (int y = 0; y < g_nScreenHeight; y += 8)
    for (int x = 0; x < g_nScreenWidth; x += 8) tile.DrawCell(memory, 0, POINT{x, y});
  picture.DrawCell(memory, 0, POINT{282, 150});
  BitBlt(hdc, 0, 0, g_nScreenWidth, g_nScreenHeight, memory, 0, 0, SRCCOPY);
}

// Sticker i of a page: spread over the scene, every fifth one flipped. Returns the first.
CSprite* AddStickers(CAnimDoc& doc, int count, int seed) {
  CSprite* first = nullptr;
  for (int i = 0; i < count; ++i) {
    const int id = (i * 9 + seed) % STICKER_COUNT;
    const POINT at = {(i * 97 + seed) % (SCENE_WIDTH - 96), (i * 61 + seed) % (SCENE_HEIGHT - 96)};
    CSprite* s = doc.CreateSprite(g_astrStickerFiles[id], id, &at);
    if (s && i % 5 == 4) s->SetFlipped(1);
    if (!first) first = s;
  }
  return first;
}

// The scene view, with the section it presents from in reach of the baseline's blit.
class CBenchView : public CAnimView {
 public:
  HBITMAP GetSection() const { return m_hSection; }
};

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * values.size()));
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: bench_wine_screens OUT.json [REPETITIONS]\n");
    return 1;
  }
  const int repetitions = argc > 2 ? std::max(1, atoi(argv[2])) : 12;
  SetStartDirectory();
  std::string saves;
  MakeFullPath(saves, "\\save2");
  CheckForAndCreateDirectory(saves);
  CBenchReport report;

  // ---- the title screen
  HWND screen = MakeWindow("BenchTitleScreen", 0, 0, g_nScreenWidth, g_nScreenHeight);
  CCellDIBSection tile, title;
  tile.SetDescriptor(&s_TileDescriptor);
  tile.Load(screen);
  title.SetDescriptor(&s_TitleDescriptor);
  title.Load(screen);
  if (!tile.GetBitmap() || !title.GetBitmap()) {
    fprintf(stderr, "bench_wine_screens: no generated title pictures here\n");
    return 1;
  }
  {
    CScreenDC dc(screen);
    CMemoryDC memory(dc);
    CGdiObject<HBITMAP> picture(CreateCompatibleBitmap(dc, g_nScreenWidth, g_nScreenHeight));
    CSelectObject selected(memory, picture);
    for (int r = 0; r < repetitions; ++r) {
      report.Add("wine/ScreenBlit", "", r, TimeNs([&] {
                   BitBlt(dc, 0, 0, g_nScreenWidth, g_nScreenHeight, memory, 0, 0, SRCCOPY);
                 }));
      report.Add("wine/TitlePaint", "vs wine/ScreenBlit; goal 20ms", r,
                 TimeNs([&] { PaintTiledBackground(dc, title, tile); }));
      // The old way costs seconds: a few repetitions tell it.
      if (r < 3) {
        report.Add("wine/TitlePaintCellByCell", "vs wine/ScreenBlit", r,
                   TimeNs([&] { PaintCellByCell(dc, title, tile); }));
      }
    }
  }
  DestroyWindow(screen);
  Pump();

  // ---- the scene: a drag among 104 stickers, page changes between pages of 100
  HWND sceneWnd = MakeWindow("BenchScene", 90, 90, SCENE_WIDTH, SCENE_HEIGHT);
  {
    for (const std::string& save : g_astrSaveFiles) {
      std::string path;
      MakeFullPath(path, save);
      DeleteFileA(path.c_str());
    }
    CAnimDoc doc;
    CBenchView view;
    view.SetDocument(&doc);
    doc.SetView(&view);
    doc.BuildScene(sceneWnd, g_astrBackgroundFiles[g_SceneIndex.GetIndex()], g_aDecorations);
    // The scene's decorations are sprites of the list too.
    const int decorations = doc.GetSpriteList().GetCount();
    CSprite* dragged = AddStickers(doc, kDragStickers, 0);
    view.Flush(sceneWnd);
    if (!dragged || doc.GetSpriteList().GetCount() != decorations + kDragStickers) {
      fprintf(stderr, "bench_wine_screens: the stickers did not load\n");
      return 1;
    }
    const RECT dirty = {0, 0, dragged->GetWidth() + 3, dragged->GetHeight()};
    CScreenDC dc(sceneWnd);
    int x = 100;
    for (int r = 0; r < repetitions; ++r) {
      std::vector<double> steps, blits;
      for (int i = 0; i < kDragSteps; ++i) {
        x = x >= 600 ? 100 : x + 3;
        steps.push_back(TimeNs([&] {
          dragged->MoveTo(x, 200);
          view.Flush(sceneWnd);
        }));
        // What presenting that rectangle alone costs: the floor of a drag step.
        blits.push_back(TimeNs([&] {
          CMemoryDC memory(dc);
          CSelectObject section(memory, view.GetSection());
          BitBlt(dc, x, 200, dirty.right, dirty.bottom, memory, x, 200, SRCCOPY);
        }));
      }
      const char* label = "vs wine/DragRectBlit";
      report.Add("wine/DragRectBlit", "", r, Percentile(blits, 0.5));
      report.Add("wine/DragStep104/median", label, r, Percentile(steps, 0.5));
      report.Add("wine/DragStep104/p90", label, r, Percentile(steps, 0.9));
      report.Add("wine/DragStep104/p99", std::string(label) + "; goal 1ms", r,
                 Percentile(steps, 0.99));
      report.Add("wine/DragStep104/max", label, r, Percentile(steps, 1.0));
    }

    // A drop among the 104 stickers, picked up, carried and put down, presented; and the same
    // with the page then saved as the program saves it, the writing on the writer's thread.
    // The carried one is the nearest, so that a press on its middle always takes it.
    doc.StartPageWriter();
    const POINT topAt = {150, 300};
    CSprite* top = doc.CreateSprite(g_astrStickerFiles[0], 0, &topAt);
    view.Flush(sceneWnd);
    for (int r = 0; top && r < repetitions; ++r) {
      std::vector<double> drops, saved;
      for (int i = 0; i < kDragSteps; ++i) {
        for (int save = 0; save < 2; ++save) {
          const int from = top->GetX() + top->GetWidth() / 2;
          const int y = top->GetY() + top->GetHeight() / 2;
          const int to = from >= 600 ? 150 : from + 40;
          (save ? saved : drops).push_back(TimeNs([&] {
            view.OnLButtonDown(sceneWnd, MK_LBUTTON, from, y);
            view.OnMouseMove(sceneWnd, MK_LBUTTON, to, y);
            view.OnLButtonUp(sceneWnd, 0, to, y);
            view.Flush(sceneWnd);
            if (save) doc.SaveChangedPage();
          }));
        }
      }
      doc.FinishSaves();
      report.Add("wine/Drop104", "", r, Percentile(drops, 0.5));
      report.Add("wine/Drop104Saved", "vs wine/Drop104", r, Percentile(saved, 0.5));
      report.Add("wine/Drop104Saved/p99", "vs wine/Drop104", r, Percentile(saved, 0.99));
    }
    if (top) delete doc.GetSpriteList().Remove(top);
    view.AddDirtyRect(RECT{0, 0, SCENE_WIDTH, SCENE_HEIGHT});
    view.Flush(sceneWnd);

    // The compose of the whole scene among the 104 stickers (and the decorations), against a
    // memcpy of as many bytes as the background and the stickers' rectangles, as natively.
    const RECT wholeScene = {0, 0, SCENE_WIDTH, SCENE_HEIGHT};
    const size_t sceneBytes =
        static_cast<size_t>(SCENE_WIDTH) * SCENE_HEIGHT * 3 +
        static_cast<size_t>(kDragStickers) * dragged->GetWidth() * dragged->GetHeight() * 3;
    std::vector<unsigned char> from(sceneBytes, 0x5A), to(sceneBytes);
    for (int r = 0; r < repetitions; ++r) {
      std::vector<double> composes, copies;
      for (int i = 0; i < kComposes; ++i) {
        composes.push_back(TimeNs([&] { view.Compose(&wholeScene); }));
        copies.push_back(TimeNs([&] { memcpy(to.data(), from.data(), sceneBytes); }));
      }
      report.Add("wine/SceneMemcpy104", "", r, Percentile(copies, 0.5));
      report.Add("wine/ComposeWholeScene104", "vs wine/SceneMemcpy104; goal 1.25x", r,
                 Percentile(composes, 0.5));
    }
    // The copies are read, so that no compiler drops them.
    const volatile unsigned char copied = to[sceneBytes / 2];
    (void)copied;

    // Every page holds 100 stickers, saved; each step goes on to the next page.
    for (int page = 0; page < SCENE_COUNT; ++page) {
      doc.BuildScene(sceneWnd, g_astrBackgroundFiles[g_SceneIndex.GetIndex()], g_aDecorations);
      AddStickers(doc, kPageStickers, 7 * page);
      doc.ChangeScene(SCENE_DIRECTION_NEXT);
      view.Flush(sceneWnd);
    }
    const RECT whole = {0, 0, SCENE_WIDTH, SCENE_HEIGHT};
    for (int r = 0; r < repetitions; ++r) {
      report.Add("wine/SceneRedraw100", "", r, TimeNs([&] {
                   view.AddDirtyRect(whole);
                   view.Flush(sceneWnd);
                 }));
      report.Add("wine/PageChange100", "vs wine/SceneRedraw100; goal 8ms", r, TimeNs([&] {
                   doc.ChangeScene(SCENE_DIRECTION_NEXT);
                   view.Flush(sceneWnd);
                 }));
    }
    if (doc.GetSpriteList().GetCount() < kPageStickers) {
      fprintf(stderr, "bench_wine_screens: a page did not restore its stickers\n");
      return 1;
    }
  }
  DestroyWindow(sceneWnd);
  if (!report.Write(argv[1])) {
    fprintf(stderr, "bench_wine_screens: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
