// The sprite list: layer order, sticker renumbering, hit order, iteration and the observer.
#include "scene/SpriteList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "imaging/OffScreenBufferView.h"
#include "tests/support/SceneFixtures.h"

using namespace scene_test;

namespace {

// Records the dirty rectangles the list's observer reports.
class RecordingView : public COffScreenBufferView {
 public:
  void Compose(const RECT*) override {}
  std::vector<RECT> Dirty() const {
    return std::vector<RECT>(GetDirtyRects().begin(), GetDirtyRects().end());
  }
};

// Counts deletions, so that a test sees the list delete what it owns.
int g_nDeleted = 0;
class CountedSprite : public CSprite {
 public:
  CountedSprite(int x, int y, int w, int h, int layer) : CSprite() {
    Create(w, h);
    Fill(*this, RGB(0, 0, 200));
    SetLayerQuietly(layer);
    m_nX = x;
    m_nY = y;
  }
  ~CountedSprite() override { ++g_nDeleted; }
  CSpriteObserver* Observer() { return m_pObserver; }
};

class SpriteList : public ::testing::Test {
 protected:
  SpriteList() {
    list.SetView(&view);
    g_nDeleted = 0;
  }
  std::vector<CSprite*> FrontToBack() {
    std::vector<CSprite*> all;
    for (CSprite* s = list.First(); s; s = list.Next()) all.insert(all.begin(), s);
    return all;
  }
  std::vector<int> Layers() {
    std::vector<int> layers;
    for (CSprite* s : FrontToBack()) layers.push_back(s->GetLayer());
    return layers;
  }
  // Four corner decorations (layers 1 to 4) and three stickers added oldest first.
  void AddScene() {
    for (int i = 0; i < 4; ++i) {
      decorations[i] = new CountedSprite(i * 100, 0, 8, 8, i + 1);
      list.Add(decorations[i]);
    }
    for (int i = 0; i < 3; ++i) {
      stickers[i] = new CountedSprite(20 + 10 * i, 20, 30, 30, DEFAULT_LAYER);
      list.Add(stickers[i]);
    }
  }

  RecordingView view;
  CSpriteList list;
  CSprite* decorations[4] = {};
  CSprite* stickers[3] = {};  // oldest first
};

TEST_F(SpriteList, NewStickersGoInFrontOfStickersBehindDecorations) {
  AddScene();
  const std::vector<CSprite*> expected = {decorations[0], decorations[1], decorations[2],
                                          decorations[3], stickers[2],    stickers[1],
                                          stickers[0]};
  EXPECT_EQ(expected, FrontToBack());
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 11, 12, 13}), Layers());
  EXPECT_EQ(7, list.GetCount());
  EXPECT_EQ(decorations[0], list.Front());
}

TEST_F(SpriteList, RelayeringTheFarthestStickerMakesItTheNearest) {
  AddScene();
  RecordingView fresh;
  list.SetView(&fresh);
  stickers[0]->SetLayer(DEFAULT_LAYER);
  const std::vector<CSprite*> expected = {decorations[0], decorations[1], decorations[2],
                                          decorations[3], stickers[0],    stickers[2],
                                          stickers[1]};
  EXPECT_EQ(expected, FrontToBack());
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 11, 12, 13}), Layers());
  const std::vector<RECT> dirty = fresh.Dirty();
  ASSERT_EQ(1u, dirty.size());
  EXPECT_EQ(20, dirty[0].left);
  EXPECT_EQ(50, dirty[0].right);
}

TEST_F(SpriteList, RemoveLeavesAGapThatTheNextAddCloses) {
  AddScene();
  ASSERT_EQ(stickers[1], list.Remove(stickers[1]));
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 11, 13}), Layers());
  // Taken out: no observer any more.
  RecordingView fresh;
  list.SetView(&fresh);
  stickers[1]->MoveTo(0, 0);
  EXPECT_TRUE(fresh.Dirty().empty());
  EXPECT_EQ(nullptr, list.Remove(stickers[1]));

  CSprite* added = new CountedSprite(0, 0, 5, 5, DEFAULT_LAYER);
  list.Add(added);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 11, 12, 13}), Layers());
  EXPECT_EQ(11, added->GetLayer());
  EXPECT_EQ(12, stickers[2]->GetLayer());
  EXPECT_EQ(13, stickers[0]->GetLayer());
  delete stickers[1];
}

TEST_F(SpriteList, HitTestFindsTheNearestOpaqueSprite) {
  AddScene();
  // All three stickers cover (45, 30); the newest is nearest.
  EXPECT_EQ(stickers[2], list.HitTest(45, 30));
  // Only the oldest reaches (25, 30).
  EXPECT_EQ(stickers[0], list.HitTest(25, 30));
  // A decoration lies over the stickers.
  CSprite* over = new CountedSprite(40, 25, 8, 8, 0);
  list.Add(over);
  EXPECT_EQ(over, list.HitTest(45, 30));
  // Transparent where the decoration is magenta: the sticker below is hit.
  SetPixel24(*over, 5, 5, kMagenta);
  EXPECT_EQ(stickers[2], list.HitTest(45, 30));
  EXPECT_EQ(nullptr, list.HitTest(600, 600));
}

TEST_F(SpriteList, IterationRunsFarthestFirst) {
  AddScene();
  EXPECT_EQ(stickers[0], list.First());
  EXPECT_EQ(stickers[1], list.Next());
  CSprite* last = nullptr;
  for (CSprite* s = list.Next(); s; s = list.Next()) last = s;
  EXPECT_EQ(decorations[0], last);
  EXPECT_EQ(nullptr, list.Next());
  CSpriteList empty;
  EXPECT_EQ(nullptr, empty.First());
  EXPECT_EQ(nullptr, empty.Front());
}

TEST_F(SpriteList, ReorderOfAStrangerLogsAndChangesNothing) {
  TempDir dir;
  AddScene();
  CountedSprite stranger(0, 0, 4, 4, 12);
  list.Reorder(&stranger);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 11, 12, 13}), Layers());
  EXPECT_THAT(dir.LogLines(), ::testing::Contains("CSpriteList::Reorder(): Unable to find sprite"));
}

TEST_F(SpriteList, ObserverTurnsReportsIntoDirtyRectangles) {
  AddScene();
  RecordingView fresh;
  list.SetView(&fresh);
  CSprite* s = stickers[0];
  s->MoveTo(500, 400);  // old (20, 20, 50, 50) first, then the new one in front of it
  std::vector<RECT> dirty = fresh.Dirty();
  ASSERT_EQ(2u, dirty.size());
  EXPECT_EQ(500, dirty[0].left);
  EXPECT_EQ(20, dirty[1].left);

  // Bits 1 and 2 together count as a layer change only.
  CSpriteObserver* observer = static_cast<CountedSprite*>(s)->Observer();
  ASSERT_NE(nullptr, observer);
  RecordingView third;
  list.SetView(&third);
  const RECT a = {1, 1, 2, 2}, b = {300, 300, 301, 301};
  observer->OnSpriteEvent(s, SPRITE_LAYER_CHANGED | SPRITE_MOVED, &a, &b);
  dirty = third.Dirty();
  ASSERT_EQ(1u, dirty.size());
  EXPECT_EQ(1, dirty[0].left);
  observer->OnSpriteEvent(s, 0x10, &b, nullptr);
  EXPECT_EQ(1u, third.Dirty().size());
}

// What Add did before it inserted in place: the sprite put at the front, the whole list sorted
// stably by layer, then the stickers renumbered. Entries are (serial, layer), nearest first.
class ReferenceList {
 public:
  void Add(int serial, int layer) {
    m_Sprites.push_front({serial, layer});
    std::stable_sort(m_Sprites.begin(), m_Sprites.end(),
                     [](const Entry& a, const Entry& b) { return a.second < b.second; });
    int next = FIRST_STICKER_LAYER;
    for (Entry& e : m_Sprites) {
      if (e.second > 9) e.second = next++;
    }
  }
  void Remove(int serial) {
    m_Sprites.erase(std::find_if(m_Sprites.begin(), m_Sprites.end(),
                                 [serial](const Entry& e) { return e.first == serial; }));
  }
  void SetLayer(int serial, int layer) {
    const auto it = std::find_if(m_Sprites.begin(), m_Sprites.end(),
                                 [serial](const Entry& e) { return e.first == serial; });
    if (it->second == layer) return;
    Remove(serial);
    Add(serial, layer);
  }
  std::vector<std::pair<int, int>> Entries() const {
    return std::vector<std::pair<int, int>>(m_Sprites.begin(), m_Sprites.end());
  }

 private:
  using Entry = std::pair<int, int>;
  std::deque<Entry> m_Sprites;
};

// One step of a sequence: add a sprite of a layer, or remove or re-layer the sprite added as
// the given step.
struct ListStep {
  enum Kind { ADD, REMOVE, RELAYER } kind;
  int value;  // the layer to add with; the step of the sprite to remove or re-layer
  int layer;  // RELAYER only
};

std::vector<ListStep> Adds(const std::vector<int>& layers) {
  std::vector<ListStep> steps;
  for (int layer : layers) steps.push_back({ListStep::ADD, layer, 0});
  return steps;
}

std::vector<ListStep> AddsFromTo(int first, int last) {
  std::vector<int> layers;
  for (int l = first; first <= last ? l <= last : l >= last; l += first <= last ? 1 : -1)
    layers.push_back(l);
  return Adds(layers);
}

// The scene as the program builds it: four decorations, then stickers of the default layer,
// filled to the no-more limit and a few beyond it (the list itself has no limit).
std::vector<ListStep> FullScene() {
  std::vector<int> layers = {1, 2, 3, 4};
  while (static_cast<int>(layers.size()) < MAX_SPRITES + 3) layers.push_back(DEFAULT_LAYER);
  return Adds(layers);
}

// Adds, removes and re-layers drawn from a fixed pseudo-random stream.
std::vector<ListStep> Mixed(unsigned seed, int count) {
  std::vector<ListStep> steps;
  std::vector<int> present;  // steps whose sprite is in the list
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    const unsigned pick = (seed >> 16) % 10;
    const int layer = static_cast<int>((seed >> 8) % 16) - 2;  // -2 to 13
    if (pick < 6 || present.empty()) {
      present.push_back(static_cast<int>(steps.size()));
      steps.push_back({ListStep::ADD, layer, 0});
      continue;
    }
    const size_t which = (seed >> 4) % present.size();
    if (pick < 8) {
      steps.push_back({ListStep::RELAYER, present[which], layer});
    } else {
      steps.push_back({ListStep::REMOVE, present[which], 0});
      present.erase(present.begin() + static_cast<std::ptrdiff_t>(which));
    }
  }
  return steps;
}

TEST_F(SpriteList, AddKeepsTheOrderOfAStableSortOfTheWholeList) {
  const struct {
    const char* name;
    std::vector<ListStep> steps;
  } cases[] = {
      {"equal default layers", Adds(std::vector<int>(40, DEFAULT_LAYER))},
      {"equal decoration layers", Adds(std::vector<int>(12, 3))},
      {"descending", AddsFromTo(20, -5)},
      {"ascending", AddsFromTo(-5, 20)},
      {"interleaved", Adds({10, 1, 10, 4, 2, 10, 9, 11, 10, 0, 3, 12, 10, 1, -1, 10, 9, 2})},
      {"sticker bound", Adds({9, 10, 11, 9, 10, 11, 12, 8, 13, 10})},
      {"ends of the int range", Adds({INT_MAX, INT_MIN, 10, INT_MAX, 0, INT_MIN, 10})},
      {"at the no-more limit", FullScene()},
      {"removed and re-layered", Mixed(7u, 300)},
      {"removed and re-layered, another stream", Mixed(2026u, 300)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CSpriteList real;
    ReferenceList reference;
    std::vector<CSprite*> added;  // by step; null for other steps
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const ListStep& step = c.steps[i];
      const int serial = static_cast<int>(i);
      added.push_back(nullptr);
      if (step.kind == ListStep::ADD) {
        added[i] = new CSprite(serial, 0, nullptr);
        added[i]->SetLayerQuietly(step.value);
        real.Add(added[i]);
        reference.Add(serial, step.value);
      } else if (step.kind == ListStep::RELAYER) {
        added[step.value]->SetLayer(step.layer);
        reference.SetLayer(step.value, step.layer);
      } else {
        delete real.Remove(added[step.value]);
        reference.Remove(step.value);
      }
      std::vector<std::pair<int, int>> order;
      std::deque<CSprite*> nearestFirst;
      for (CSprite* s = real.First(); s; s = real.Next()) nearestFirst.push_front(s);
      for (CSprite* s : nearestFirst) order.push_back({s->GetSerial(), s->GetLayer()});
      ASSERT_EQ(reference.Entries(), order) << "after step " << i;
    }
  }
}

TEST_F(SpriteList, ClearDeletesEverySprite) {
  AddScene();
  list.Clear();
  EXPECT_EQ(7, g_nDeleted);
  EXPECT_EQ(0, list.GetCount());
}

}  // namespace
