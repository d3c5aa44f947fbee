// The sprite list: layer order, sticker renumbering, hit order, iteration and the observer.
#include "scene/SpriteList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

TEST_F(SpriteList, ClearDeletesEverySprite) {
  AddScene();
  list.Clear();
  EXPECT_EQ(7, g_nDeleted);
  EXPECT_EQ(0, list.GetCount());
}

}  // namespace
