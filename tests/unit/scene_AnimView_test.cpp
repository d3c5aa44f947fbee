// The scene view's mouse interactions, composing and sprite removal, with a recording host in
// place of the cursor manager, capture, sounds, dialogs and panel.
#include "scene/AnimView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "files/Initialization.h"
#include "scene/AnimDoc.h"
#include "scene/GridSprite.h"
#include "tests/support/RoleRecorders.h"
#include "tests/support/SceneFixtures.h"

using namespace scene_test;
using ::testing::ElementsAre;

namespace {

// A mouse message's key flags (MK_LBUTTON, MK_RBUTTON, MK_SHIFT, MK_CONTROL): a real right
// press always carries the right button's.
constexpr unsigned kLeft = 0x0001, kRight = 0x0002, kShift = 0x0004, kControl = 0x0008;

// The cursor, window and mouse, sound and panel roles' recorders in one, with one log.
class RecordingHost : public CCursorRecorder,
                      public CWindowRecorder,
                      public CSoundRecorder,
                      public CPanelRecorder {};

// A plain sticker of solid colour with a transparent column 0 and row 0 (never hit anyway).
CSprite* MakeSticker(int x, int y, int w, int h, COLORREF colour, int serial = 0) {
  CSprite* s = new CSprite(serial, 0, nullptr);
  s->Create(w, h);
  Fill(*s, colour);
  s->SetLayerQuietly(DEFAULT_LAYER);
  s->MoveTo(x, y);
  return s;
}

class AnimView : public ::testing::Test {
 protected:
  AnimView() {
    view.SetServices(&host, &host, &host, &host);
    view.SetDocument(&doc);
    doc.SetView(&view);
    CImage24* background = new CImage24(32, 32);
    background->Create(844, 588);
    Fill(*background, RGB(7, 7, 7));
    EXPECT_EQ(1, doc.SetBackground(nullptr, background));
    g_strOptionsPath = (dir.path() / "options2.dta").string();
    g_nShowMoveHint = 1;
  }
  ~AnimView() override {
    g_strOptionsPath.clear();
    g_nShowMoveHint = 1;
  }
  CSprite* Add(int x, int y, int w = 60, int h = 40, COLORREF colour = RGB(0, 0, 200)) {
    // Each with a serial of its own, as the document numbers the sprites it makes.
    CSprite* s = MakeSticker(x, y, w, h, colour, ++serials);
    doc.GetSpriteList().Add(s);
    return s;
  }
  int Count() { return doc.GetSpriteList().GetCount(); }
  bool Holds(CSprite* sprite) {
    CSpriteList& list = doc.GetSpriteList();
    for (CSprite* s = list.First(); s; s = list.Next())
      if (s == sprite) return true;
    return false;
  }

  int serials = 0;
  TempDir dir;
  RecordingHost host;
  CAnimDoc doc;
  CAnimView view;
  HWND const window = nullptr;
};

TEST_F(AnimView, PressCentresTheStickerAndMovesKeepTheGrab) {
  CSprite* s = Add(280, 190);
  view.OnLButtonDown(window, 1, 300, 200);
  ASSERT_TRUE(view.IsDragging());
  EXPECT_EQ(s, view.GetDragged());
  EXPECT_EQ(270, s->GetX());
  EXPECT_EQ(180, s->GetY());
  EXPECT_EQ(CURSOR_HAND2, host.mode);
  EXPECT_THAT(host.sounds, ElementsAre(SOUND_PEEL));
  EXPECT_TRUE(host.captured);
  EXPECT_TRUE(host.confined);
  view.OnMouseMove(window, 1, 310, 250);
  EXPECT_EQ(280, s->GetX());
  EXPECT_EQ(230, s->GetY());
  view.OnLButtonUp(window, 0, 310, 250);
  EXPECT_FALSE(view.IsDragging());
  EXPECT_FALSE(host.captured);
  EXPECT_FALSE(host.confined);
  EXPECT_EQ(CURSOR_HAND, host.mode);
  EXPECT_THAT(host.sounds, ElementsAre(SOUND_PEEL, SOUND_STICK));
  // An ordinary drag never shows the move hint.
  EXPECT_TRUE(host.dialogs.empty());
  EXPECT_EQ(280, s->GetX());
}

TEST_F(AnimView, PressOnAStickerBehindOthersBringsItToTheFront) {
  CSprite* back = Add(100, 100);
  CSprite* middle = Add(110, 100);
  CSprite* front = Add(120, 100);
  EXPECT_EQ(13, back->GetLayer());
  view.OnLButtonDown(window, 1, 105, 120);  // only the farthest one is there
  EXPECT_EQ(back, view.GetDragged());
  EXPECT_EQ(11, back->GetLayer());
  EXPECT_EQ(12, front->GetLayer());
  EXPECT_EQ(13, middle->GetLayer());
  EXPECT_EQ(back, doc.GetSpriteList().HitTest(130, 110));
}

TEST_F(AnimView, CursorIsPulledBackToTheSceneWhileTheStickerGoesOn) {
  CSprite* s = Add(270, 180);
  view.OnLButtonDown(window, 1, 300, 200);  // grab (30, 20)
  struct Case {
    int x, y;
    int spriteX, spriteY;
    bool pulled;
    int cursorX, cursorY;
  } const cases[] = {
      {-20, 100, -50, 80, true, 0, 100},    {844, 588, 814, 568, false, 0, 0},
      {845, 100, 815, 80, true, 844, 100},  {400, -1, 370, -21, true, 400, 0},
      {400, 589, 370, 569, true, 400, 588},
  };
  for (const Case& c : cases) {
    host.cursorSet.clear();
    view.OnMouseMove(window, 1, c.x, c.y);
    EXPECT_EQ(c.spriteX, s->GetX()) << c.x << "," << c.y;
    EXPECT_EQ(c.spriteY, s->GetY()) << c.x << "," << c.y;
    ASSERT_EQ(c.pulled ? 1u : 0u, host.cursorSet.size()) << c.x << "," << c.y;
    if (c.pulled) {
      EXPECT_EQ(c.cursorX, host.cursorSet[0].x);
      EXPECT_EQ(c.cursorY, host.cursorSet[0].y);
    }
  }
}

TEST_F(AnimView, RightClickDuringAnOrdinaryDragOnlyLogs) {
  CSprite* s = Add(270, 180);
  view.OnLButtonDown(window, 1, 300, 200);
  const bool flipped = s->IsFlipped();
  view.OnRButtonDown(window, kLeft | kRight, 300, 200);
  EXPECT_TRUE(view.IsDragging());
  EXPECT_EQ(flipped, s->IsFlipped() != 0);
  EXPECT_EQ(1, Count());
  EXPECT_THAT(dir.LogLines(), ::testing::Contains("CAnimView::OnRButtonDown"));
}

TEST_F(AnimView, RightClickNeverPutsBackAStickerPickedUpFromTheScene) {
  // With the left button held the click does nothing; without it the release was lost, and the
  // drag ends where the sticker is. Either way the sticker stays, unflipped.
  const struct {
    unsigned keys;
    bool dragging;
    std::vector<int> sounds;
  } cases[] = {
      {kLeft | kRight, true, {SOUND_PEEL}},
      {kLeft | kRight | kShift, true, {SOUND_PEEL}},
      {kLeft | kRight | kControl, true, {SOUND_PEEL}},
      {kRight, false, {SOUND_PEEL, SOUND_STICK}},
      {kRight | kShift, false, {SOUND_PEEL, SOUND_STICK}},
  };
  for (const auto& c : cases) {
    RecordingHost fresh;
    view.SetServices(&fresh, &fresh, &fresh, &fresh);
    CSprite* s = Add(270, 180);
    view.OnLButtonDown(window, 1, 300, 200);
    view.OnMouseMove(window, 1, 400, 300);
    view.OnRButtonDown(window, c.keys, 400, 300);
    EXPECT_TRUE(Holds(s)) << "keys " << c.keys;
    EXPECT_EQ(c.dragging, view.IsDragging() != 0) << "keys " << c.keys;
    EXPECT_EQ(370, s->GetX()) << "keys " << c.keys;
    EXPECT_EQ(280, s->GetY()) << "keys " << c.keys;
    EXPECT_EQ(0, s->IsFlipped()) << "keys " << c.keys;
    EXPECT_EQ(c.sounds, fresh.sounds) << "keys " << c.keys;
    EXPECT_EQ(c.dragging, fresh.captured) << "keys " << c.keys;
    EXPECT_EQ(0, fresh.slotsReleased) << "keys " << c.keys;
    view.OnLButtonUp(window, 0, 400, 300);
    view.RemoveAllSprites();
    view.SetServices(&host, &host, &host, &host);
  }
}

TEST_F(AnimView, DragEndsWhereItIsWhenTheMouseGoesElsewhere) {
  // EndDrag: the capture was lost or the program lost the foreground. PutDownQuietly: Windows
  // is ending. Neither shows the move hint; it stays due for the next peeled sticker put down.
  const struct {
    const char* name;
    bool peeled;
    bool quiet;
    std::vector<int> sounds;
    int slotsReleased;
  } cases[] = {
      {"picked up, mouse elsewhere", false, false, {SOUND_PEEL, SOUND_STICK}, 0},
      {"peeled, mouse elsewhere", true, false, {SOUND_STICK}, 1},
      {"picked up, Windows ending", false, true, {SOUND_PEEL}, 0},
      {"peeled, Windows ending", true, true, {}, 1},
  };
  view.EndDrag(window);
  view.PutDownQuietly(window);
  EXPECT_TRUE(host.sounds.empty()) << "nothing dragged";
  for (const auto& c : cases) {
    RecordingHost fresh;
    view.SetServices(&fresh, &fresh, &fresh, &fresh);
    CSprite* s = nullptr;
    if (c.peeled) {
      s = Add(0, 0);
      view.BeginDrag(window, 300, 200, s);
    } else {
      s = Add(270, 180);
      view.OnLButtonDown(window, 1, 300, 200);
    }
    view.OnMouseMove(window, c.peeled ? 0 : 1, 400, 300);
    // Letting the capture go tells the window so at once, while the drag is being ended.
    fresh.duringRelease = [this] { view.EndDrag(window); };
    if (c.quiet) {
      view.PutDownQuietly(window);
    } else {
      view.EndDrag(window);
    }
    fresh.duringRelease = nullptr;
    EXPECT_FALSE(view.IsDragging()) << c.name;
    EXPECT_TRUE(Holds(s)) << c.name;
    EXPECT_EQ(370, s->GetX()) << c.name;
    EXPECT_EQ(280, s->GetY()) << c.name;
    EXPECT_FALSE(fresh.captured) << c.name;
    EXPECT_FALSE(fresh.confined) << c.name;
    EXPECT_FALSE(fresh.latched) << c.name;
    EXPECT_EQ(CURSOR_HAND, fresh.mode) << c.name;
    EXPECT_EQ(c.sounds, fresh.sounds) << c.name;
    EXPECT_TRUE(fresh.dialogs.empty()) << c.name;
    EXPECT_EQ(1, g_nShowMoveHint) << c.name;
    EXPECT_EQ(c.slotsReleased, fresh.slotsReleased) << c.name;
    // Nothing follows the mouse any more, and a right click on the sticker flips it.
    view.OnMouseMove(window, 0, 500, 500);
    EXPECT_EQ(370, s->GetX()) << c.name;
    view.OnRButtonDown(window, kRight, 400, 300);
    EXPECT_TRUE(Holds(s)) << c.name;
    EXPECT_EQ(1, s->IsFlipped()) << c.name;
    view.RemoveAllSprites();
    view.SetServices(&host, &host, &host, &host);
  }
  // The next peeled sticker put down by a click shows the hint.
  CSprite* next = Add(0, 0);
  view.BeginDrag(window, 300, 200, next);
  view.OnLButtonDown(window, 1, 300, 200);
  EXPECT_THAT(host.dialogs, ElementsAre("MoveStkrDialogBkg"));
}

TEST_F(AnimView, PeelDragShowsTheMoveHintOnceEver) {
  for (int round = 0; round < 2; ++round) {
    host.sounds.clear();
    CSprite* s = Add(0, 0);
    view.BeginDrag(window, 400, 300, s);
    EXPECT_EQ(CURSOR_HIDDEN, host.mode);
    EXPECT_TRUE(host.latched);
    EXPECT_EQ(370, s->GetX());
    EXPECT_EQ(280, s->GetY());
    view.OnMouseMove(window, 0, 410, 310);
    EXPECT_EQ(CURSOR_HIDDEN, host.mode);
    view.OnLButtonDown(window, 1, 410, 310);
    EXPECT_FALSE(view.IsDragging());
    EXPECT_FALSE(host.latched);
    EXPECT_EQ(CURSOR_HAND, host.mode);
    EXPECT_THAT(host.sounds, ElementsAre(SOUND_STICK));
  }
  EXPECT_THAT(host.dialogs, ElementsAre("MoveStkrDialogBkg"));
  EXPECT_EQ(0, g_nShowMoveHint);
  // The flag went to the options file: move is the last of the four flags.
  const std::vector<unsigned char> options = ReadBytes(g_strOptionsPath);
  ASSERT_EQ(32u, options.size());
  EXPECT_EQ(0, options[28]);
}

// The hint's modal loop holds up the idle turns that present the scene, so the sticker must
// already be on screen at its drop place, not where it was last carried, when the hint comes.
TEST_F(AnimView, TheFirstDropIsPresentedBeforeTheMoveHintComes) {
  CSprite* s = Add(0, 0, 60, 40, RGB(200, 0, 0));
  view.BeginDrag(window, 300, 200, s);
  view.OnMouseMove(window, 0, 500, 400);
  bool dirtyLeft = true;
  COLORREF atDrop = 0, atCarried = 0;
  host.duringDialog = [&] {
    dirtyLeft = !view.GetDirtyRects().IsEmpty();
    ASSERT_NE(nullptr, view.GetBuffer());
    atDrop = Pixel(*view.GetBuffer(), 500, 400);
    atCarried = Pixel(*view.GetBuffer(), 300, 200);
  };
  view.OnLButtonDown(window, 1, 500, 400);
  EXPECT_THAT(host.dialogs, ElementsAre("MoveStkrDialogBkg"));
  EXPECT_FALSE(dirtyLeft);
  EXPECT_EQ(RGB(200, 0, 0), atDrop);
  EXPECT_EQ(RGB(7, 7, 7), atCarried);
}

TEST_F(AnimView, PeelDragEndedByARightClickDiscardsTheSticker) {
  Add(600, 400);
  CSprite* s = Add(0, 0);
  view.BeginDrag(window, 300, 200, s);
  view.OnRButtonDown(window, kRight, 300, 200);
  EXPECT_FALSE(view.IsDragging());
  EXPECT_FALSE(Holds(s));
  EXPECT_EQ(1, Count());
  EXPECT_EQ(1, host.slotsReleased);
  EXPECT_EQ(CURSOR_ARROW, host.mode);
}

TEST_F(AnimView, RightClickPutsBackTheCarriedStickerEvenWhereItIsTransparent) {
  // Two of the album's stickers are transparent at their centre, where the cursor carries them.
  CSprite* beneath = Add(270, 180, 60, 40, RGB(200, 0, 0));
  CSprite* carried = Add(0, 0, 96, 96, RGB(0, 0, 200));
  for (int y = 40; y < 56; ++y)
    for (int x = 40; x < 56; ++x) SetPixel24(*carried, x, y, kMagenta);
  view.BeginDrag(window, 300, 200, carried);
  ASSERT_EQ(beneath, doc.GetSpriteList().HitTest(300, 200));
  view.OnRButtonDown(window, kRight, 300, 200);
  EXPECT_FALSE(view.IsDragging());
  EXPECT_FALSE(Holds(carried));
  EXPECT_TRUE(Holds(beneath));
  EXPECT_EQ(1, Count());
  EXPECT_EQ(1, host.slotsReleased);
  EXPECT_EQ(CURSOR_ARROW, host.mode);
}

TEST_F(AnimView, StickerGoneDuringTheMoveHintIsNotPutBackTwice) {
  // A page change queued before the right click runs inside the hint's modal loop: every
  // sprite goes and the new page's come; none of them is the carried sticker, even where the
  // new one takes the carried one's memory.
  CSprite* carried = Add(0, 0);
  CSprite* newPage = nullptr;
  host.duringDialog = [&] {
    view.RemoveAllSprites();
    newPage = Add(270, 180);
  };
  view.BeginDrag(window, 300, 200, carried);
  view.OnRButtonDown(window, kRight, 300, 200);
  EXPECT_THAT(host.dialogs, ElementsAre("MoveStkrDialogBkg"));
  ASSERT_NE(nullptr, newPage);
  EXPECT_TRUE(Holds(newPage));
  EXPECT_EQ(1, Count());
}

TEST_F(AnimView, RemoveModeEndsOnALeftClickOrARightMiss) {
  CSprite* a = Add(100, 100);
  CSprite* b = Add(300, 300);
  host.mode = CURSOR_REMOVE;
  view.OnRButtonDown(window, kRight, 120, 120);
  EXPECT_FALSE(Holds(a));
  EXPECT_THAT(host.sounds, ElementsAre(SOUND_REMOVE));
  EXPECT_EQ(CURSOR_REMOVE, host.mode);
  view.OnMouseMove(window, 0, 320, 320);
  EXPECT_EQ(CURSOR_REMOVE, host.mode);
  view.OnRButtonDown(window, kRight, 5, 500);
  EXPECT_EQ(CURSOR_ARROW, host.mode);
  EXPECT_THAT(host.modeButtons, ElementsAre(NO_BUTTON));

  host.mode = CURSOR_REMOVE;
  host.sounds.clear();
  view.OnLButtonDown(window, 1, 5, 500);
  EXPECT_EQ(CURSOR_ARROW, host.mode);
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_TRUE(Holds(b));
}

TEST_F(AnimView, RightClickInAModeKeepsItArmedOnAHitAndEndsItOnAMiss) {
  struct Case {
    const char* name;
    int mode;
    int x, y;
    bool removed, flipped;
    int sound;  // -1: none
    int modeAfter;
    bool modeButtonCleared;
  } const cases[] = {
      {"remove, hit", CURSOR_REMOVE, 120, 120, true, false, SOUND_REMOVE, CURSOR_REMOVE, false},
      {"remove, miss", CURSOR_REMOVE, 500, 500, false, false, -1, CURSOR_ARROW, true},
      {"flip, hit", CURSOR_FLIP, 120, 120, false, true, SOUND_FLIP, CURSOR_FLIP, false},
      {"flip, miss", CURSOR_FLIP, 500, 500, false, false, -1, CURSOR_ARROW, true},
  };
  for (const Case& c : cases) {
    RecordingHost fresh;
    view.SetServices(&fresh, &fresh, &fresh, &fresh);
    CSprite* s = Add(100, 100);
    fresh.mode = c.mode;
    view.OnRButtonDown(window, kRight, c.x, c.y);
    EXPECT_EQ(!c.removed, Holds(s)) << c.name;
    if (!c.removed) {
      EXPECT_EQ(c.flipped ? 1 : 0, s->IsFlipped()) << c.name;
    }
    if (c.sound < 0) {
      EXPECT_TRUE(fresh.sounds.empty()) << c.name;
    } else {
      EXPECT_THAT(fresh.sounds, ElementsAre(c.sound)) << c.name;
    }
    EXPECT_EQ(c.modeAfter, fresh.mode) << c.name;
    EXPECT_EQ(c.modeButtonCleared ? std::vector<int>{NO_BUTTON} : std::vector<int>{},
              fresh.modeButtons)
        << c.name;
    EXPECT_FALSE(view.IsDragging()) << c.name;
    view.RemoveAllSprites();
    view.SetServices(&host, &host, &host, &host);
  }
}

TEST_F(AnimView, PressOnEmptySpaceStillCapturesTheMouse) {
  Add(100, 100);
  view.OnLButtonDown(window, 1, 500, 500);
  EXPECT_FALSE(view.IsDragging());
  EXPECT_TRUE(host.captured);
  EXPECT_FALSE(host.confined);
  EXPECT_TRUE(host.sounds.empty());
  view.OnLButtonUp(window, 0, 500, 500);
  EXPECT_FALSE(host.captured);
  EXPECT_TRUE(host.sounds.empty());
}

TEST_F(AnimView, FlipModeFlipsAndLeavesWithTheHand) {
  CSprite* s = Add(100, 100);
  host.mode = CURSOR_FLIP;
  view.OnLButtonDown(window, 1, 120, 120);
  EXPECT_EQ(1, s->IsFlipped());
  EXPECT_EQ(CURSOR_HAND, host.mode);
  EXPECT_THAT(host.sounds, ElementsAre(SOUND_FLIP));
  EXPECT_FALSE(view.IsDragging());
  // Without a mode a right click flips too; on empty space it does nothing.
  view.OnRButtonDown(window, kRight, 120, 120);
  EXPECT_EQ(0, s->IsFlipped());
  view.OnRButtonDown(window, kRight, 700, 20);
  EXPECT_EQ(2u, host.sounds.size());
}

TEST_F(AnimView, MovingOverStickersChoosesHandOrArrow) {
  Add(100, 100);
  view.OnMouseMove(window, 0, 120, 120);
  EXPECT_EQ(CURSOR_HAND, host.mode);
  view.OnMouseMove(window, 0, 500, 500);
  EXPECT_EQ(CURSOR_ARROW, host.mode);
  EXPECT_EQ(0, host.applied);
}

TEST_F(AnimView, DecorationPickedUpJoinsTheStickers) {
  CGridSprite* corner = new CGridSprite(0, 0);
  corner->Create(32, 8);
  Fill(*corner, RGB(0, 90, 0));
  corner->SetColumns(4);
  corner->SetRows(1);
  corner->SetLayer(1);
  doc.GetSpriteList().Add(corner);
  CSprite* s = Add(200, 200);
  view.OnLButtonDown(window, 1, 4, 4);
  EXPECT_EQ(corner, view.GetDragged());
  EXPECT_EQ(11, corner->GetLayer());
  EXPECT_EQ(12, s->GetLayer());
}

TEST_F(AnimView, RemoveAllSpritesTakesTheDecorationsToo) {
  for (int i = 0; i < 4; ++i) {
    CSprite* d = MakeSticker(i * 200, 0, 8, 8, RGB(0, 90, 0));
    d->SetLayerQuietly(i + 1);
    doc.GetSpriteList().Add(d);
  }
  for (int i = 0; i < 3; ++i) Add(100 + i, 100);
  view.RemoveAllSprites();
  EXPECT_EQ(0, Count());
}

TEST_F(AnimView, ClearingTheSceneDuringADragLeavesNothingBehind) {
  CSprite* s = Add(0, 0);
  view.BeginDrag(window, 300, 200, s);
  view.RemoveAllSprites();
  EXPECT_FALSE(view.IsDragging());
  EXPECT_EQ(nullptr, view.GetDragged());
  EXPECT_FALSE(host.latched);
  EXPECT_FALSE(host.captured);
  view.OnMouseMove(window, 0, 310, 210);  // must not touch the deleted sprite
  view.OnLButtonDown(window, 1, 310, 210);
  EXPECT_TRUE(host.sounds.empty());

  // A new background deletes every sprite the same way.
  CSprite* t = Add(100, 100);
  view.OnLButtonDown(window, 1, 120, 120);
  ASSERT_EQ(t, view.GetDragged());
  CImage24* background = new CImage24(32, 32);
  background->Create(844, 588);
  doc.SetBackground(nullptr, background);
  EXPECT_FALSE(view.IsDragging());
  view.OnMouseMove(window, 1, 130, 130);

  // So does a rebuild whose background does not load.
  CSprite* u = Add(100, 100);
  view.OnLButtonDown(window, 1, 120, 120);
  ASSERT_EQ(u, view.GetDragged());
  doc.BuildScene(nullptr, "\\data2\\p0099.dat", nullptr);
  EXPECT_FALSE(view.IsDragging());
  EXPECT_EQ(0, Count());
  view.OnMouseMove(window, 1, 130, 130);
}

TEST_F(AnimView, ComposeDrawsBackgroundThenSpritesFarthestFirst) {
  Add(100, 100, 60, 40, RGB(200, 0, 0));
  Add(130, 100, 60, 40, RGB(0, 200, 0));  // nearer
  view.Flush(nullptr);
  CImage24& buffer = *view.GetBuffer();
  EXPECT_EQ(RGB(7, 7, 7), Pixel(buffer, 99, 100));
  EXPECT_EQ(RGB(200, 0, 0), Pixel(buffer, 110, 110));
  EXPECT_EQ(RGB(0, 200, 0), Pixel(buffer, 140, 110));
  EXPECT_TRUE(view.GetDirtyRects().IsEmpty());

  // Only the dirty part is recomposed.
  Fill(buffer, RGB(1, 1, 1));
  const RECT part = {120, 100, 125, 105};
  view.Compose(&part);
  EXPECT_EQ(RGB(200, 0, 0), Pixel(buffer, 120, 100));
  EXPECT_EQ(RGB(1, 1, 1), Pixel(buffer, 125, 100));
  EXPECT_EQ(RGB(1, 1, 1), Pixel(buffer, 119, 100));

  view.RedrawScene();
  EXPECT_EQ(1, view.GetDirtyRects().GetCount());
  EXPECT_EQ(RGB(7, 7, 7), Pixel(buffer, 0, 587));
}

// A new background of the frame's size keeps the frame buffer, old pixels and all; since the
// whole of it is composed before anything is presented, the frame is byte for byte the one a
// new buffer gives.
TEST_F(AnimView, ANewBackgroundOfTheSameSizeKeepsTheBufferAndGivesTheSameFrame) {
  Add(100, 100, 60, 40, RGB(200, 0, 0));
  Add(700, 500, 200, 120, RGB(0, 200, 0));
  view.Flush(nullptr);
  CImage24* const kept = view.GetBuffer();
  const BYTE* const pixels = static_cast<const CImage24&>(*kept).GetBits();
  // Corners rounded by a print stay in the buffer until it is next composed.
  view.MakePrintPicture();

  const auto background = [] {
    CImage24* image = new CImage24(32, 32);
    image->Create(844, 588);
    FillTagged(*image, 3);
    return image;
  };
  const auto nextPage = [](CAnimDoc& d) {
    d.GetSpriteList().Add(MakeSticker(-20, 300, 90, 50, RGB(0, 0, 250), 1));
    d.GetSpriteList().Add(MakeSticker(400, 560, 96, 96, RGB(250, 250, 0), 2));
  };
  ASSERT_EQ(1, doc.SetBackground(window, background()));
  nextPage(doc);
  view.Flush(nullptr);
  ASSERT_EQ(kept, view.GetBuffer());
  EXPECT_EQ(pixels, static_cast<const CImage24&>(*view.GetBuffer()).GetBits());

  CAnimDoc freshDoc;
  CAnimView fresh;
  fresh.SetDocument(&freshDoc);
  freshDoc.SetView(&fresh);
  ASSERT_EQ(1, freshDoc.SetBackground(window, background()));
  nextPage(freshDoc);
  fresh.Flush(nullptr);
  // The buffer on Windows is a DIB section's memory, whose size the image does not count.
  const size_t bytes = static_cast<size_t>(CImage24::Stride(844)) * 588;
  const CImage24& want = *fresh.GetBuffer();
  const CImage24& got = *view.GetBuffer();
  ASSERT_EQ(844, fresh.GetBuffer()->GetWidth());
  ASSERT_EQ(588, fresh.GetBuffer()->GetHeight());
  EXPECT_EQ(0, std::memcmp(want.GetBits(), got.GetBits(), bytes));

  // Another size is another buffer.
  CImage24* smaller = new CImage24(32, 32);
  smaller->Create(843, 588);
  ASSERT_EQ(1, doc.SetBackground(window, smaller));
  EXPECT_EQ(843, view.GetBuffer()->GetWidth());
}

// Composing as the view did before it left out rectangles off the background: the background
// clipped to the rectangle, then every sprite farthest first, each clipped to what is left.
void ReferenceCompose(CImage24* buffer, CAnimDoc& doc, const RECT* rect) {
  RECT r = {0, 0, 0, 0};
  CImage24* background = doc.GetBackground();
  background->GetRect(&r);
  const RECT whole = r;
  IntersectRect(&r, &whole, rect);
  if (!IsRectEmpty(&r))
    background->Blit(buffer, r.left, r.top, r.right - r.left, r.bottom - r.top, r.left, r.top,
                     IMAGE24_NO_KEY);
  CSpriteList& list = doc.GetSpriteList();
  for (CSprite* sprite = list.First(); sprite; sprite = list.Next()) sprite->Draw(buffer, &r);
}

TEST_F(AnimView, ComposeOfAnyRectangleGivesWhatTheWholeWalkGave) {
  Add(100, 100, 60, 40, RGB(200, 0, 0));
  Add(-30, 50, 60, 40, RGB(0, 200, 0))->SetFlipped(1);  // over the left edge
  Add(820, 570, 60, 40, RGB(0, 0, 90));                 // over the bottom right corner
  Add(900, 100, 60, 40, RGB(90, 90, 0));                // off to the right
  Add(INT_MAX - 10, INT_MIN, 60, 40, RGB(0, 90, 90));   // as far as a save file can put it
  view.Flush(nullptr);
  CImage24& buffer = *view.GetBuffer();
  // The buffer on Windows is a DIB section's memory, whose size the image does not count.
  const size_t bytes =
      static_cast<size_t>(CImage24::Stride(buffer.GetWidth())) * buffer.GetHeight();
  const struct {
    const char* name;
    RECT rect;
  } cases[] = {
      {"inside", {120, 100, 125, 105}},
      {"over the left edge", {-50, -50, 30, 120}},
      {"over the bottom right corner", {800, 560, 900, 700}},
      {"off to the right", {860, 0, 960, 200}},
      {"off the top", {0, -100, 844, 0}},
      {"far away", {INT_MAX - 100, INT_MIN, INT_MAX, INT_MIN + 50}},
      {"empty inside", {50, 50, 50, 60}},
      {"upside down", {60, 60, 50, 50}},
      {"the whole scene and more", {-1000, -1000, 2000, 2000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(buffer.GetBits(), 1, bytes);
    CImage24 expected(32, 32);
    ASSERT_EQ(1, expected.Create(buffer.GetWidth(), buffer.GetHeight()));
    std::memcpy(expected.GetBits(), buffer.GetBits(), bytes);
    ReferenceCompose(&expected, doc, &c.rect);
    view.Compose(&c.rect);
    const CImage24& got = buffer;
    const CImage24& want = expected;
    EXPECT_EQ(0, std::memcmp(want.GetBits(), got.GetBits(), bytes));
  }
}

}  // namespace
