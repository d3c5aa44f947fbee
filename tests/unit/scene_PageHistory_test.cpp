// Undo and redo of a page: step sequences against the page they leave (stick, move, flip,
// remove, clear, undo, redo), a new step dropping what was left to redo, the hundred steps a
// page keeps, each page its own history, the sticker limit, and the page before a clear kept
// in its cleared file so that it comes back after a restart.
#include "scene/PageHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/DataFiles.h"
#include "scene/AnimDoc.h"
#include "tests/support/AnimDocFixtures.h"
#include "tests/support/SceneFixtures.h"

using namespace scene_test;

namespace {

typedef std::vector<unsigned char> Bytes;

// A sticker as the child sees it: which, where, flipped.
struct Seen {
  int id, x, y, flipped;
  bool operator==(const Seen& o) const {
    return id == o.id && x == o.x && y == o.y && flipped == o.flipped;
  }
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{" << s.id << " at " << s.x << "," << s.y << (s.flipped ? " flipped" : "") << "}";
}

// Farthest first, as the page file holds them.
std::vector<Seen> Stickers(CAnimDoc& doc) {
  std::vector<Seen> seen;
  for (const CAnimDoc::StickerRecord& r : doc.StickerRecords())
    seen.push_back({r[0], r[1], r[2], r[4]});
  return seen;
}

std::vector<Seen> Stickers(const std::vector<CAnimDoc::StickerRecord>& records) {
  std::vector<Seen> seen;
  for (const CAnimDoc::StickerRecord& r : records) seen.push_back({r[0], r[1], r[2], r[4]});
  return seen;
}

enum OpKind { STICK, MOVE, FLIP, REMOVE, CLEAR, UNDO, REDO, NEXT_PAGE, PREVIOUS_PAGE };

struct Op {
  OpKind kind;
  int id = 0;  // the sticker (each sticker of a case has its own id)
  int x = 0;
  int y = 0;
};

class PageHistory : public AnimDoc {
 protected:
  void Open(CAnimDoc& doc) {
    doc.BuildScene(nullptr, g_astrBackgroundFiles[g_SceneIndex.GetIndex()], g_aDecorations);
    doc.RestoreScene();
  }
  static CSprite* Find(CAnimDoc& doc, int id) {
    CSpriteList& list = doc.GetSpriteList();
    for (CSprite* s = list.First(); s; s = list.Next())
      if (s->GetLayer() > 9 && s->GetStickerId() == id && s->GetWidth() < 32) return s;
    return nullptr;
  }
  // One thing the child does, then the idle turn that saves it; the result of an undo or redo.
  int Do(CAnimDoc& doc, const Op& op) {
    int result = -1;
    switch (op.kind) {
      case STICK: Sticker(doc, op.id, op.x, op.y); break;
      case MOVE: Find(doc, op.id)->MoveTo(op.x, op.y); break;
      case FLIP: Find(doc, op.id)->ToggleFlip(); break;
      case REMOVE: {
        CSprite* s = Find(doc, op.id);
        doc.GetSpriteList().Remove(s);
        delete s;
        break;
      }
      case CLEAR:
        // As the broom does it: every sprite goes, then the page is built again.
        doc.NoteClear();
        doc.ClearSprites();
        doc.ChangeScene(SCENE_DIRECTION_SAME);
        break;
      case UNDO: result = doc.UndoStep(false); break;
      case REDO: result = doc.UndoStep(true); break;
      case NEXT_PAGE: doc.ChangeScene(SCENE_DIRECTION_NEXT); break;
      case PREVIOUS_PAGE: doc.ChangeScene(SCENE_DIRECTION_PREVIOUS); break;
    }
    doc.SaveChangedPage();
    return result;
  }
  std::string ClearedPath(int page) const { return (dir / g_astrClearedFiles[page]).string(); }
  std::vector<Seen> InFile(const std::string& path) {
    CAnimDoc reader;
    reader.BuildScene(nullptr, g_astrBackgroundFiles[1], nullptr);
    EXPECT_EQ(1, reader.ReadSprites(path)) << path;
    return Stickers(reader);
  }
};

const Bytes kEmptyPage = {8, 0, 0, 0, 'V', 'E', 'L', 'L', 'O', 'R', 'A', '2', 0, 2, 0, 0};

TEST_F(PageHistory, StepSequencesLeaveTheExpectedPage) {
  const Seen a{0, 10, 20, 0}, b{1, 300, 200, 0}, c{2, 40, 50, 0};
  const struct {
    const char* what;
    std::vector<Op> ops;
    int result;  // of the last op, an undo or redo
    std::vector<Seen> page;
  } cases[] = {
      {"undo a stick", {{STICK, 0, 10, 20}, {STICK, 1, 300, 200}, {UNDO}}, STEP_REMOVE, {a}},
      {"redo it", {{STICK, 0, 10, 20}, {STICK, 1, 300, 200}, {UNDO}, {REDO}}, STEP_STICK, {a, b}},
      {"undo a move", {{STICK, 0, 10, 20}, {MOVE, 0, 70, 80}, {UNDO}}, STEP_STICK, {a}},
      {"redo a move",
       {{STICK, 0, 10, 20}, {MOVE, 0, 70, 80}, {UNDO}, {REDO}},
       STEP_STICK,
       {{0, 70, 80, 0}}},
      {"undo a flip", {{STICK, 0, 10, 20}, {FLIP, 0}, {UNDO}}, STEP_FLIP, {a}},
      {"redo a flip", {{STICK, 0, 10, 20}, {FLIP, 0}, {UNDO}, {REDO}}, STEP_FLIP, {{0, 10, 20, 1}}},
      {"undo a removal",
       {{STICK, 0, 10, 20}, {STICK, 1, 300, 200}, {REMOVE, 0}, {UNDO}},
       STEP_STICK,
       {a, b}},
      {"undo a clear",
       {{STICK, 0, 10, 20}, {STICK, 1, 300, 200}, {CLEAR}, {UNDO}},
       STEP_STICK,
       {a, b}},
      {"redo a clear",
       {{STICK, 0, 10, 20}, {STICK, 1, 300, 200}, {CLEAR}, {UNDO}, {REDO}},
       STEP_CLEAR,
       {}},
      {"undo back to the start", {{STICK, 0, 10, 20}, {FLIP, 0}, {UNDO}, {UNDO}}, STEP_REMOVE, {}},
      {"nothing before the start", {{STICK, 0, 10, 20}, {UNDO}, {UNDO}}, STEP_NONE, {}},
      {"nothing to redo", {{STICK, 0, 10, 20}, {REDO}}, STEP_NONE, {a}},
      {"a new step drops the redo",
       {{STICK, 0, 10, 20}, {STICK, 1, 300, 200}, {UNDO}, {STICK, 2, 40, 50}, {REDO}},
       STEP_NONE,
       {a, c}},
      {"and is undone itself",
       {{STICK, 0, 10, 20}, {STICK, 1, 300, 200}, {UNDO}, {STICK, 2, 40, 50}, {UNDO}},
       STEP_REMOVE,
       {a}},
      {"an empty page cleared is no step",
       {{STICK, 0, 10, 20}, {REMOVE, 0}, {CLEAR}, {UNDO}},
       STEP_STICK,
       {a}},
      // Each page its own: page 1 takes a, page 2 takes b; undo on page 1 takes a only.
      {"each page its own history",
       {{STICK, 0, 10, 20}, {NEXT_PAGE}, {STICK, 1, 300, 200}, {PREVIOUS_PAGE}, {UNDO}},
       STEP_REMOVE,
       {}},
      {"the other page's history waits",
       {{STICK, 0, 10, 20},
        {NEXT_PAGE},
        {STICK, 1, 300, 200},
        {PREVIOUS_PAGE},
        {UNDO},
        {NEXT_PAGE},
        {UNDO}},
       STEP_REMOVE,
       {}},
      {"and comes back with the page",
       {{STICK, 0, 10, 20},
        {NEXT_PAGE},
        {STICK, 1, 300, 200},
        {PREVIOUS_PAGE},
        {UNDO},
        {NEXT_PAGE},
        {UNDO},
        {PREVIOUS_PAGE},
        {REDO}},
       STEP_STICK,
       {a}},
  };
  for (const auto& c : cases) {
    TempDir fresh;
    std::filesystem::create_directories(fresh.path() / "save2");
    for (int id = 0; id < 3; ++id)
      WriteV2File(fresh / g_astrStickerFiles[id], 10 + id, 8,
                  [](int, int) { return RGB(0, 0, 9); });
    WriteV2File(fresh / g_strCornersFile, 32, 8, [](int, int) { return RGB(0, 9, 1); });
    for (int i = 0; i < 3; ++i)
      WriteV2File(fresh / g_astrBackgroundFiles[i], 40 + i, 30,
                  [](int, int) { return RGB(5, 5, 5); });
    while (g_SceneIndex.GetIndex() != 1) g_SceneIndex.NextScene();
    int last = -1;
    std::vector<CAnimDoc::StickerRecord> shown;
    {
      CAnimDoc doc;
      Open(doc);
      for (const Op& op : c.ops) last = Do(doc, op);
      EXPECT_EQ(c.result, last) << c.what;
      EXPECT_EQ(c.page, Stickers(doc)) << c.what;
      shown = doc.StickerRecords();
    }
    // Saved as any change is: the page's file holds what is on screen.
    const int page = g_SceneIndex.GetIndex();
    CAnimDoc reader;
    reader.BuildScene(nullptr, g_astrBackgroundFiles[page], nullptr);
    reader.ReadSprites((fresh / g_astrSaveFiles[page]).string());
    EXPECT_EQ(Stickers(shown), Stickers(reader)) << c.what;
  }
}

TEST_F(PageHistory, AHundredStepsAreKeptAndTheOldestGoesFirst) {
  CAnimDoc doc;
  Open(doc);
  Do(doc, {STICK, 0, 0, 0});
  // 101 steps: the stick and 100 moves.
  for (int i = 1; i <= 100; ++i) Do(doc, {MOVE, 0, i, i});
  EXPECT_EQ(CPageHistory::MAX_STEPS, doc.History().Steps(1));
  for (int i = 99; i >= 0; --i) {
    ASSERT_EQ(STEP_STICK, Do(doc, {UNDO})) << i;
    ASSERT_EQ((std::vector<Seen>{{0, i, i, 0}}), Stickers(doc));
  }
  // The stick itself was the oldest step: it went.
  EXPECT_EQ(STEP_NONE, Do(doc, {UNDO}));
  EXPECT_EQ((std::vector<Seen>{{0, 0, 0, 0}}), Stickers(doc));
  for (int i = 1; i <= 100; ++i) ASSERT_EQ(STEP_STICK, Do(doc, {REDO})) << i;
  EXPECT_EQ((std::vector<Seen>{{0, 100, 100, 0}}), Stickers(doc));
  EXPECT_EQ(STEP_NONE, Do(doc, {REDO}));
}

TEST(PageHistoryRows, EachPageKeepsItsOwnRowAndTheBound) {
  CPageHistory h;
  const CPageHistory::Records none, one = {{0, 1, 1, 11, 0}}, two = {{0, 2, 2, 11, 0}};
  h.Start(1, none);
  h.Start(1, one);  // a later start changes nothing
  EXPECT_EQ(none, h.Current(1));
  EXPECT_FALSE(h.Record(1, none, false)) << "the same page is no step";
  EXPECT_TRUE(h.Record(1, one, false));
  EXPECT_FALSE(h.CanUndo(2));
  CPageHistory::Move m;
  EXPECT_TRUE(h.Undo(1, m));
  EXPECT_EQ(none, m.records);
  EXPECT_TRUE(h.Record(1, two, true));
  EXPECT_FALSE(h.CanRedo(1)) << "a new step drops the redo";
  EXPECT_TRUE(h.Undo(1, m));
  EXPECT_TRUE(m.bClear);
  // Nothing left to undo: a page from before goes first, reached from it by a clear.
  EXPECT_TRUE(h.PutFirst(1, one));
  EXPECT_TRUE(h.Undo(1, m));
  EXPECT_TRUE(m.bClear);
  EXPECT_EQ(one, m.records);
  EXPECT_TRUE(h.Redo(1, m));
  EXPECT_TRUE(m.bClear);
  EXPECT_EQ(none, m.records);
  EXPECT_FALSE(h.PutFirst(1, two)) << "only where there is nothing to undo";
}

// The broom, then the album closed: the page before the clear is in its cleared file and comes
// back with an undo after the restart, into the page file too; the cleared file then holds an
// empty page, and a redo clears again and keeps the page once more.
TEST_F(PageHistory, AClearIsUndoneAfterARestart) {
  {
    CAnimDoc doc;
    doc.StartPageWriter();
    Open(doc);
    Do(doc, {STICK, 0, 10, 20});
    Do(doc, {STICK, 1, 300, 200});
    Do(doc, {CLEAR});
    doc.FinishSaves();
  }
  const std::vector<Seen> ab = {{0, 10, 20, 0}, {1, 300, 200, 0}};
  EXPECT_EQ(kEmptyPage, ReadBytes(SavePath(1)));
  EXPECT_EQ(ab, InFile(ClearedPath(1)));
  {
    CAnimDoc doc;
    Open(doc);
    EXPECT_EQ(std::vector<Seen>{}, Stickers(doc));
    EXPECT_EQ(STEP_NONE, Do(doc, {REDO}));
    EXPECT_EQ(STEP_STICK, Do(doc, {UNDO}));
    EXPECT_EQ(ab, Stickers(doc));
    EXPECT_EQ(ab, InFile(SavePath(1)));
    EXPECT_EQ(kEmptyPage, ReadBytes(ClearedPath(1)));
    EXPECT_EQ(STEP_NONE, Do(doc, {UNDO})) << "brought back once";
    EXPECT_EQ(STEP_CLEAR, Do(doc, {REDO}));
    EXPECT_EQ(std::vector<Seen>{}, Stickers(doc));
    EXPECT_EQ(ab, InFile(ClearedPath(1)));
    EXPECT_EQ(kEmptyPage, ReadBytes(SavePath(1)));
  }
  // The same again in a third run; a page made meanwhile is one undo away.
  {
    CAnimDoc doc;
    Open(doc);
    Do(doc, {STICK, 2, 40, 50});
    EXPECT_EQ(STEP_REMOVE, Do(doc, {UNDO}));
    EXPECT_EQ(STEP_STICK, Do(doc, {UNDO}));
    EXPECT_EQ(ab, Stickers(doc));
    EXPECT_EQ(STEP_CLEAR, Do(doc, {REDO})) << "the redo clears";
    EXPECT_EQ(STEP_STICK, Do(doc, {REDO})) << "and the later page is still there to redo";
    EXPECT_EQ((std::vector<Seen>{{2, 40, 50, 0}}), Stickers(doc));
  }
}

// A step that would hold more stickers than a page takes is refused, the way a peel onto a
// full page is; one that stays within the limit is not.
TEST_F(PageHistory, AStepPastTheStickerLimitIsRefused) {
  const int most = MAX_SPRITES - DECORATION_COUNT;
  const struct {
    int kept;
    int result;
    size_t shown;
  } cases[] = {{most, STEP_STICK, static_cast<size_t>(most)}, {most + 1, STEP_REFUSED, 0}};
  for (const auto& c : cases) {
    std::vector<CAnimDoc::StickerRecord> records;
    for (int i = 0; i < c.kept; ++i) records.push_back({i % 3, i, i, 11, 0});
    ASSERT_EQ(1, CAnimDoc::WriteRecords(ClearedPath(1), records));
    std::filesystem::remove(SavePath(1));
    CAnimDoc doc;
    Open(doc);
    EXPECT_EQ(c.result, Do(doc, {UNDO})) << c.kept;
    EXPECT_EQ(c.shown, doc.StickerRecords().size()) << c.kept;
    // Refused, it stays refused; the page as it was.
    if (c.result == STEP_REFUSED) {
      EXPECT_EQ(STEP_REFUSED, Do(doc, {UNDO}));
    }
  }
}

}  // namespace
