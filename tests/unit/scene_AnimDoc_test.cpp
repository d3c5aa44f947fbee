// The scene document: building scenes, the scene file written and read back, the scene index,
// saving that never loses the previous file, the saves held back where they would lose what
// the child made (a background that did not load, a file that could not be read), files not
// read whole moved aside before their page is saved, and stickers whose picture does not load
// kept in their place.
#include "scene/AnimDoc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "files/DataFiles.h"
#include "scene/AnimView.h"
#include "scene/GridSprite.h"
#include "tests/support/AnimDocFixtures.h"
#include "tests/support/SceneFixtures.h"
#include "tests/support/Unreadable.h"

using namespace scene_test;
using ::testing::Contains;
using ::testing::HasSubstr;
using vellora_test::CUnreadable;

namespace {

typedef std::vector<unsigned char> Bytes;

using coretest::AppendInt;

// Sixteen bytes: a four-byte length of 8, the eight characters of the text, then the four-byte
// version 512 at offset 12. No record count follows, so a reader finds the end of the records only
// by running out of file.
Bytes Header() {
  Bytes b;
  AppendInt(b, 8);
  for (char c : std::string("VELLORA2")) b.push_back(static_cast<unsigned char>(c));
  AppendInt(b, 512);
  return b;
}

// Twenty bytes a record, five ints in the order id, x, y, layer, flipped. The tests below cut
// files at offsets counted from this layout, so a change of the field order or size moves those
// cuts.
void AppendRecord(Bytes& b, int id, int x, int y, int layer, int flipped) {
  for (int v : {id, x, y, layer, flipped}) AppendInt(b, v);
}

TEST_F(AnimDoc, ThreeStickersMakeTheSeventySixByteFileAndComeBackStacked) {
  CAnimDoc doc;
  CSprite* a = Sticker(doc, 0, 10, 20);
  CSprite* b = Sticker(doc, 1, -5, 700);
  CSprite* c = Sticker(doc, 2, 300, 200);
  ASSERT_TRUE(a && b && c);
  c->SetFlipped(1);
  EXPECT_EQ(13, a->GetLayer());
  const std::string path = SavePath(1);
  ASSERT_EQ(1, doc.WriteSprites(path));

  Bytes expected = Header();
  AppendRecord(expected, 0, 10, 20, 13, 0);
  AppendRecord(expected, 1, -5, 700, 12, 0);
  AppendRecord(expected, 2, 300, 200, 11, 1);
  ASSERT_EQ(76u, expected.size());
  EXPECT_EQ(expected, ReadBytes(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  // The same records from the document's list, written on their own.
  const std::string copy = SavePath(2);
  ASSERT_EQ(1, CAnimDoc::WriteRecords(copy, doc.StickerRecords()));
  EXPECT_EQ(expected, ReadBytes(copy));

  CAnimDoc back;
  ASSERT_EQ(1, back.ReadSprites(path));
  const std::vector<Placed> want = {{2, 300, 200, 11, 1}, {1, -5, 700, 12, 0}, {0, 10, 20, 13, 0}};
  EXPECT_EQ(want, Scene(back));
  EXPECT_THAT(dir.LogLines(), Contains("unexpected end of file"));
}

TEST_F(AnimDoc, DamagedOrForeignFilesRestoreWhatIsComplete) {
  Bytes three = Header();
  AppendRecord(three, 0, 1, 1, 13, 0);
  AppendRecord(three, 1, 2, 2, 12, 0);
  AppendRecord(three, 2, 3, 3, 11, 0);
  Bytes cut(three.begin(), three.begin() + 16 + 2 * 20 + 7);
  Bytes cutInFlip(three.begin(), three.begin() + 16 + 20 + 18);

  Bytes layer99 = Header();
  AppendRecord(layer99, 1, 4, 5, 99, 1);

  // The table's last id is a sticker like any other; the one just past it names none.
  Bytes badIds = Header();
  AppendRecord(badIds, STICKER_COUNT, 1, 1, 13, 1);
  AppendRecord(badIds, 0, 7, 7, 12, 0);
  AppendRecord(badIds, -1, 1, 1, 11, 1);
  AppendRecord(badIds, STICKER_COUNT - 1, 9, 9, 11, 1);
  AppendRecord(badIds, 100000, 1, 1, 11, 1);

  Bytes options;  // the options file: another text, the same version
  AppendInt(options, 8);
  for (char ch : std::string("STKROPTN")) options.push_back(static_cast<unsigned char>(ch));
  for (int v : {512, 1, 1, 1, 1}) AppendInt(options, v);

  Bytes wrongVersion = Header();
  wrongVersion[12] = 1;

  Bytes flips = Header();
  AppendRecord(flips, 0, 1, 1, 12, 7);
  AppendRecord(flips, 1, 2, 2, 11, -1);

  struct Case {
    const char* name;
    Bytes file;
    int result;
    std::vector<Placed> scene;
    bool logsEndOfFile;
  } const cases[] = {
      {"header only", Header(), 1, {}, true},
      {"cut inside the third record", cut, 1, {{1, 2, 2, 11, 0}, {0, 1, 1, 12, 0}}, true},
      {"a record cut inside its last field is left out", cutInFlip, 1, {{0, 1, 1, 11, 0}}, true},
      {"layer 99 is not taken over", layer99, 1, {{1, 4, 5, 11, 1}}, true},
      {"ids outside the table are skipped",
       badIds,
       1,
       {{STICKER_COUNT - 1, 9, 9, 11, 1}, {0, 7, 7, 12, 0}},
       true},
      {"any flip but 0 comes back as 1", flips, 1, {{1, 2, 2, 11, 1}, {0, 1, 1, 12, 1}}, true},
      {"options file", options, 0, {}, false},
      {"wrong version", wrongVersion, 0, {}, false},
      {"empty file", {}, 0, {}, false},
  };
  for (const Case& c : cases) {
    dir.ClearLog();
    const std::string path = (dir.path() / "case.sav").string();
    WriteBytes(path, c.file);
    CAnimDoc doc;
    EXPECT_EQ(c.result, doc.ReadSprites(path)) << c.name;
    EXPECT_EQ(c.scene, Scene(doc)) << c.name;
    const std::vector<std::string> log = dir.LogLines();
    if (c.logsEndOfFile)
      EXPECT_THAT(log, Contains("unexpected end of file")) << c.name;
    else
      EXPECT_TRUE(log.empty()) << c.name;
  }
  CAnimDoc doc;
  EXPECT_EQ(0, doc.ReadSprites((dir.path() / "missing.sav").string()));
}

// Exactly MAX_RESTORED records are still read through to the end of the file. With three more,
// reading stops at the limit, so the log has the limit's line in place of the end-of-file line.
TEST_F(AnimDoc, RestoringStopsAtWhatASceneCanHold) {
  const std::string bound = "CAnimDoc::ReadSprites: more than " +
                            std::to_string(CAnimDoc::MAX_RESTORED) +
                            " stickers, the rest is ignored";
  struct Case {
    int records;
    int restored;
    bool bounded;
  } const cases[] = {
      {CAnimDoc::MAX_RESTORED, CAnimDoc::MAX_RESTORED, false},
      {CAnimDoc::MAX_RESTORED + 3, CAnimDoc::MAX_RESTORED, true},
  };
  for (const Case& c : cases) {
    dir.ClearLog();
    Bytes file = Header();
    // i % 3 keeps the ids at 0, 1 and 2, which the table has, so that no record is skipped and the
    // count restored equals the count read.
    for (int i = 0; i < c.records; ++i) AppendRecord(file, i % 3, i, i, 11, 0);
    const std::string path = (dir.path() / "many.sav").string();
    WriteBytes(path, file);
    CAnimDoc doc;
    EXPECT_EQ(1, doc.ReadSprites(path)) << c.records;
    EXPECT_EQ(c.restored, doc.GetSpriteList().GetCount()) << c.records;
    const std::vector<std::string> log = dir.LogLines();
    // One line for three surplus records: the limit ends the loop and is not reported for each of
    // them.
    EXPECT_EQ(c.bounded ? 1 : 0, std::count(log.begin(), log.end(), bound)) << c.records;
    EXPECT_EQ(c.bounded ? 0 : 1, std::count(log.begin(), log.end(), "unexpected end of file"))
        << c.records;
  }
}

// The four corner decorations are in the sprite list but are not written, since BuildScene makes
// them anew. A scene without stickers is therefore the header alone.
TEST_F(AnimDoc, EmptySceneIsSixteenBytes) {
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  EXPECT_EQ(4, doc.GetSpriteList().GetCount());
  ASSERT_EQ(1, doc.WriteSprites(SavePath(1)));
  EXPECT_EQ(Header(), ReadBytes(SavePath(1)));
}

TEST_F(AnimDoc, BuildSceneSetsTheCornersInFrontOfEveryone) {
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  ASSERT_NE(nullptr, doc.GetBackground());
  EXPECT_EQ(41, doc.GetBackground()->GetWidth());
  Sticker(doc, 0, 400, 300);
  const std::vector<Placed> want = {{0, 0, 0, 1, 0},
                                    {0, 836, 0, 2, 0},
                                    {0, 0, 580, 3, 0},
                                    {0, 836, 580, 4, 0},
                                    {0, 400, 300, 11, 0}};
  EXPECT_EQ(want, Scene(doc));
  CGridSprite* corner = static_cast<CGridSprite*>(doc.GetSpriteList().Front());
  EXPECT_EQ(0, corner->GetColumn());
  EXPECT_EQ(8, corner->GetFrameWidth());
}

// ChangeScene works in a fixed order: save the current page under the current index, move the
// index, build the new page, restore its stickers. Moving the index before the save would write
// this page's stickers over another page's file.
TEST_F(AnimDoc, ChangeSceneWrapsFromTheLastSceneToTheFirst) {
  g_SceneIndex.NextScene();
  ASSERT_EQ(2, g_SceneIndex.GetIndex());
  Bytes first = Header();
  AppendRecord(first, 2, 50, 60, 11, 1);
  WriteBytes(SavePath(0), first);

  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[2], g_aDecorations);
  Sticker(doc, 1, 5, 6);
  doc.ChangeScene(SCENE_DIRECTION_NEXT);

  EXPECT_EQ(0, g_SceneIndex.GetIndex());
  Bytes saved = Header();
  AppendRecord(saved, 1, 5, 6, 11, 0);
  // The page left behind went to file 2, the index before the step, and not to file 0.
  EXPECT_EQ(saved, ReadBytes(SavePath(2)));
  EXPECT_EQ(40, doc.GetBackground()->GetWidth());
  const std::vector<Placed> scene = Scene(doc);
  ASSERT_EQ(5u, scene.size());
  // The four corners fill places 0 to 3, so the page's first sticker is at 4.
  EXPECT_EQ((Placed{2, 50, 60, 11, 1}), scene[4]);

  doc.ChangeScene(SCENE_DIRECTION_PREVIOUS);
  EXPECT_EQ(2, g_SceneIndex.GetIndex());
  EXPECT_EQ(42, doc.GetBackground()->GetWidth());
  // This sticker was deleted when page 0 was built; it returns from the file written by the first
  // change.
  EXPECT_EQ((Placed{1, 5, 6, 11, 0}), Scene(doc)[4]);
}

TEST_F(AnimDoc, SameSceneComesBackAsNewObjects) {
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  Sticker(doc, 0, 70, 80);
  Sticker(doc, 1, 90, 100)->ToggleFlip();
  const std::vector<Placed> before = Scene(doc);
  // Serial numbers tell objects apart; a new object may reuse a deleted one's address.
  CSpriteList& list = doc.GetSpriteList();
  std::vector<int> oldSerials;
  // First and Next keep their position inside the list, so a loop over the same list within this
  // one would disturb it.
  for (CSprite* s = list.First(); s; s = list.Next()) oldSerials.push_back(s->GetSerial());
  doc.ChangeScene(SCENE_DIRECTION_SAME);
  EXPECT_EQ(1, g_SceneIndex.GetIndex());
  EXPECT_EQ(before, Scene(doc));
  for (CSprite* s = list.First(); s; s = list.Next())
    EXPECT_THAT(oldSerials, ::testing::Not(Contains(s->GetSerial())));
}

TEST_F(AnimDoc, StickerPicturesAreReadOnceAndSharedAcrossSceneChanges) {
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  CSprite* a = Sticker(doc, 1, 10, 10);
  CSprite* b = Sticker(doc, 1, 50, 10);
  ASSERT_TRUE(a && b);
  // Equal addresses mean that both stickers use one block of pixels, where equal colours would
  // also fit two copies.
  const BYTE* pixels = static_cast<const CImage24&>(*a).GetBits();
  EXPECT_EQ(pixels, static_cast<const CImage24&>(*b).GetBits());
  b->ToggleFlip();
  const std::vector<Placed> before = Scene(doc);

  // The rebuilt scene needs neither the sticker file nor the corners' file again.
  std::filesystem::remove(dir / g_astrStickerFiles[1]);
  // With both files gone, the rebuild can succeed only from pictures already held in memory.
  std::filesystem::remove(dir / g_strCornersFile);
  dir.ClearLog();
  doc.ChangeScene(SCENE_DIRECTION_SAME);
  EXPECT_EQ(before, Scene(doc));
  CSpriteList& list = doc.GetSpriteList();
  for (CSprite* s = list.First(); s; s = list.Next())
    if (s->GetLayer() > 9) {
      // One of the two stickers is flipped by now and still has the same pixels: the flip belongs
      // to the sprite and is not worked into the shared picture.
      EXPECT_EQ(pixels, static_cast<const CImage24&>(*s).GetBits());
      EXPECT_EQ(11, s->GetWidth());
    }
  EXPECT_THAT(dir.LogLines(), ::testing::Not(Contains("Failed to open file")));

  // A picture that never loaded is tried again at every use, with the same lines.
  for (int attempt = 0; attempt < 2; ++attempt) {
    dir.ClearLog();
    const POINT at = {0, 0};
    EXPECT_EQ(nullptr, doc.CreateSprite("\\data2\\s0999.dat", 5, &at));
    EXPECT_EQ(std::vector<std::string>({"Failed to open file", "Failed to load Sorite; LPSTR"}),
              dir.LogLines());
  }
}

TEST_F(AnimDoc, PickedUpDecorationIsNeverSavedAndComesBackAtItsCorner) {
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  Sticker(doc, 2, 300, 300);
  // What a press on the top-right corner and a drag do to it.
  CSprite* corner = nullptr;
  CSpriteList& list = doc.GetSpriteList();
  for (CSprite* s = list.First(); s; s = list.Next())
    if (s->GetX() == 836 && s->GetY() == 0) corner = s;
  ASSERT_NE(nullptr, corner);
  corner->SetLayer(DEFAULT_LAYER);
  corner->MoveTo(500, 400);
  EXPECT_EQ(11, corner->GetLayer());
  ASSERT_EQ(1, doc.WriteSprites(SavePath(1)));
  Bytes expected = Header();
  AppendRecord(expected, 2, 300, 300, 12, 0);
  EXPECT_EQ(expected, ReadBytes(SavePath(1)));

  doc.ChangeScene(SCENE_DIRECTION_SAME);
  const std::vector<Placed> want = {{0, 0, 0, 1, 0},
                                    {0, 836, 0, 2, 0},
                                    {0, 0, 580, 3, 0},
                                    {0, 836, 580, 4, 0},
                                    {2, 300, 300, 11, 0}};
  EXPECT_EQ(want, Scene(doc));
}

// Frame k of the corners picture at the k-th corner: top-left, top-right, bottom-left,
// bottom-right.
TEST_F(AnimDoc, EachCornerShowsItsOwnFrame) {
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  CImage24 scene(32, 32);
  ASSERT_TRUE(scene.Create(844, 588));
  // Black is not a colour of the corners picture, so a pixel left undrawn, or one from the wrong
  // frame, fails the comparison.
  Fill(scene, RGB(0, 0, 0));
  CSpriteList& list = doc.GetSpriteList();
  for (CSprite* s = list.First(); s; s = list.Next()) s->Draw(&scene, nullptr);
  const POINT corners[DECORATION_COUNT] = {{0, 0}, {836, 0}, {0, 580}, {836, 580}};
  for (int k = 0; k < DECORATION_COUNT; ++k) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(RGB(0, 99, k + 1), Pixel(scene, corners[k].x + x, corners[k].y + y))
            << "corner " << k << " at " << x << "," << y;
  }
}

// Scene lists sprites nearest first, so the corners come before the stickers. Pass the stickers
// nearest first too, the reverse of their order in a save file.
std::vector<Placed> CornersAnd(const std::vector<Placed>& stickers) {
  std::vector<Placed> all = kCorners;
  all.insert(all.end(), stickers.begin(), stickers.end());
  return all;
}

// While the page's background is missing, changes to it are thrown away and its file stays as it
// was. Each rebuild must also remove the old sprites before restoring, or the stickers would pile
// up on the ones already there.
TEST_F(AnimDoc, SceneWhoseBackgroundDoesNotLoadIsNeitherSavedNorStacked) {
  // Eight bytes are too few for a picture, so the file is there but does not decode.
  WriteBytes(dir / g_astrBackgroundFiles[1], Bytes{'V', '2', 0, 0, 0, 0, 0, 0});
  Bytes page1 = Header();
  AppendRecord(page1, 0, 10, 20, 12, 0);
  AppendRecord(page1, 1, 30, 40, 11, 1);
  WriteBytes(SavePath(1), page1);
  Bytes page2 = Header();
  AppendRecord(page2, 2, 50, 60, 11, 0);
  WriteBytes(SavePath(2), page2);
  const std::vector<Placed> scene1 = CornersAnd({{1, 30, 40, 11, 1}, {0, 10, 20, 12, 0}});
  const std::vector<Placed> scene2 = CornersAnd({{2, 50, 60, 11, 0}});

  // Start-up on the page whose background does not load: its own stickers show, once.
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  doc.RestoreScene();
  EXPECT_EQ(scene1, Scene(doc));
  // This sticker is lost at the next rebuild, since the page is not saved; that is the price of
  // leaving the file alone.
  Sticker(doc, 2, 400, 400);
  // Several rounds, because stickers that were added again instead of replaced would grow in
  // number with each.
  for (int i = 0; i < 3; ++i) {
    doc.ChangeScene(SCENE_DIRECTION_SAME);
    EXPECT_EQ(scene1, Scene(doc)) << i;
  }
  doc.ChangeScene(SCENE_DIRECTION_NEXT);
  EXPECT_EQ(scene2, Scene(doc));
  // Back from a page that loaded: the old background stays, none of that page's stickers.
  doc.ChangeScene(SCENE_DIRECTION_PREVIOUS);
  EXPECT_EQ(42, doc.GetBackground()->GetWidth());
  EXPECT_EQ(scene1, Scene(doc));
  doc.ChangeScene(SCENE_DIRECTION_NEXT);
  EXPECT_EQ(scene2, Scene(doc));

  EXPECT_EQ(page1, ReadBytes(SavePath(1)));
  EXPECT_EQ(page2, ReadBytes(SavePath(2)));
  // Once each time the page comes up, not at every rebuild of it.
  const std::vector<std::string> log = dir.LogLines();
  // Two lines: one for the start on this page, one for the return to it. The three rebuilds in
  // between add none.
  EXPECT_EQ(2, std::count(log.begin(), log.end(),
                          "CAnimDoc::BuildScene: \\data2\\p0001.dat not loaded, the scene is not "
                          "saved"));
}

const BYTE* BackgroundPixels(CAnimDoc& doc) {
  return static_cast<const CImage24&>(*doc.GetBackground()).GetBits();
}

// Decoded once while the file stays as it was; a background damaged while the program runs
// then gives what it gives at start-up: the page is neither saved nor stacked until it loads.
TEST_F(AnimDoc, BackgroundIsDecodedOnceUntilItsFileChanges) {
  const std::filesystem::path page1 = dir / g_astrBackgroundFiles[1];
  for (int i = 0; i < 3; ++i) {
    const std::filesystem::path file = dir / g_astrBackgroundFiles[i];
    std::filesystem::last_write_time(
        file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
  }
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  const BYTE* decoded = BackgroundPixels(doc);
  doc.ChangeScene(SCENE_DIRECTION_NEXT);
  EXPECT_EQ(42, doc.GetBackground()->GetWidth());
  doc.ChangeScene(SCENE_DIRECTION_PREVIOUS);
  EXPECT_EQ(decoded, BackgroundPixels(doc));

  Sticker(doc, 2, 400, 400);
  WriteBytes(page1, Bytes{'V', '2', 0, 0, 0, 0, 0, 0});
  dir.ClearLog();
  // The page was whole when the child changed it: saved, then its rebuild fails.
  doc.ChangeScene(SCENE_DIRECTION_SAME);
  Bytes saved = Header();
  AppendRecord(saved, 2, 400, 400, 11, 0);
  EXPECT_EQ(saved, ReadBytes(SavePath(1)));
  EXPECT_EQ(CornersAnd({{2, 400, 400, 11, 0}}), Scene(doc));
  EXPECT_THAT(dir.LogLines(),
              Contains("CAnimDoc::BuildScene: \\data2\\p0001.dat not loaded, the scene is not "
                       "saved"));
  Sticker(doc, 0, 10, 10);
  doc.ChangeScene(SCENE_DIRECTION_SAME);
  EXPECT_EQ(saved, ReadBytes(SavePath(1)));
  EXPECT_EQ(CornersAnd({{2, 400, 400, 11, 0}}), Scene(doc));

  // Mended: the new picture shows and the page is saved again.
  WriteV2File(page1, 41, 30, [](int, int) { return RGB(7, 8, 9); });
  doc.ChangeScene(SCENE_DIRECTION_SAME);
  EXPECT_EQ(RGB(7, 8, 9), Pixel(*doc.GetBackground(), 3, 3));
  Sticker(doc, 0, 10, 10);
  doc.ChangeScene(SCENE_DIRECTION_SAME);
  Bytes mended = Header();
  AppendRecord(mended, 2, 400, 400, 12, 0);
  AppendRecord(mended, 0, 10, 10, 11, 0);
  EXPECT_EQ(mended, ReadBytes(SavePath(1)));
}

TEST_F(AnimDoc, FileThatCouldNotBeReadIsKeptUntilTheChildChangesTheScene) {
  Bytes saved = Header();
  AppendRecord(saved, 0, 10, 20, 12, 0);
  AppendRecord(saved, 1, 30, 40, 11, 1);
  Bytes cleared = Header();
  Bytes added = Header();
  AppendRecord(added, 2, 400, 300, 11, 0);
  struct Case {
    const char* name;
    std::function<void(CAnimDoc&)> act;
    int direction;
    Bytes file;
  } const cases[] = {
      {"nothing", [](CAnimDoc&) {}, SCENE_DIRECTION_SAME, saved},
      {"nothing, then the next page", [](CAnimDoc&) {}, SCENE_DIRECTION_NEXT, saved},
      {"a sticker peeled and thrown away",
       [this](CAnimDoc& doc) {
         CSprite* s = Sticker(doc, 2, 400, 300);
         delete doc.GetSpriteList().Remove(s);
       },
       SCENE_DIRECTION_SAME, saved},
      {"a corner picked up and moved",
       [](CAnimDoc& doc) {
         CSprite* corner = doc.GetSpriteList().Front();
         corner->SetLayer(DEFAULT_LAYER);
         corner->MoveTo(500, 500);
       },
       SCENE_DIRECTION_SAME, saved},
      {"a new sticker", [this](CAnimDoc& doc) { Sticker(doc, 2, 400, 300); }, SCENE_DIRECTION_SAME,
       added},
      {"a clear", [](CAnimDoc& doc) { doc.ClearSprites(); }, SCENE_DIRECTION_SAME, cleared},
  };
  // A file that is not there, as for a scene never saved, is nothing to keep; left as it was,
  // the scene writes nothing, and its first sticker writes the file.
  {
    CAnimDoc doc;
    doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
    doc.RestoreScene();
    doc.ChangeScene(SCENE_DIRECTION_SAME);
    EXPECT_FALSE(std::filesystem::exists(SavePath(1)));
    Sticker(doc, 2, 400, 300);
    doc.ChangeScene(SCENE_DIRECTION_SAME);
    EXPECT_EQ(added, ReadBytes(SavePath(1)));
  }
  for (const Case& c : cases) {
    dir.ClearLog();
    WriteBytes(SavePath(1), saved);
    CAnimDoc doc;
    doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
    {
      CUnreadable hold(dir / g_astrSaveFiles[1]);
      if (!hold.Holds()) GTEST_SKIP() << "no way to keep a file from being read here";
      doc.RestoreScene();
    }
    EXPECT_EQ(kCorners, Scene(doc)) << c.name;
    EXPECT_THAT(dir.LogLines(), Contains(HasSubstr("could not be read, it is kept until it is "
                                                   "read or the scene changes")))
        << c.name;
    c.act(doc);
    doc.ChangeScene(c.direction);
    EXPECT_EQ(c.file, ReadBytes(SavePath(1))) << c.name;
    // Read again, the file brings back what it holds; from then on saves are as always.
    if (c.direction == SCENE_DIRECTION_SAME) {
      CAnimDoc back;
      back.ReadSprites(SavePath(1));
      std::vector<Placed> want = kCorners;
      const std::vector<Placed> inFile = Scene(back);
      want.insert(want.end(), inFile.begin(), inFile.end());
      EXPECT_EQ(want, Scene(doc)) << c.name;
      Sticker(doc, 0, 600, 100);
      doc.ChangeScene(SCENE_DIRECTION_SAME);
      EXPECT_EQ(c.file.size() + 20, ReadBytes(SavePath(1)).size()) << c.name;
    }
    while (g_SceneIndex.GetIndex() != 1) g_SceneIndex.NextScene();
  }
}

Bytes PageOf(const std::vector<CAnimDoc::StickerRecord>& records) {
  Bytes page = Header();
  for (const CAnimDoc::StickerRecord& r : records) AppendRecord(page, r[0], r[1], r[2], r[3], r[4]);
  return page;
}

std::string MovedAsideLine(const std::string& path, const std::string& to) {
  return "CAnimDoc::SaveScene: " + path + " was not read whole, it is kept as " + to;
}

TEST_F(AnimDoc, FileNotReadWholeIsMovedAsideOnceBeforeItsPageIsSaved) {
  Bytes two = Header();
  AppendRecord(two, 0, 10, 20, 12, 0);
  AppendRecord(two, 1, 30, 40, 11, 1);
  Bytes wrongText = two;
  wrongText[11] = '3';
  Bytes version513 = two;
  version513[12] = 1;
  Bytes cut = two;
  AppendRecord(cut, 2, 50, 60, 10, 0);
  cut.resize(16 + 2 * 20 + 7);
  Bytes pastTheCap = Header();
  for (int i = 0; i <= CAnimDoc::MAX_RESTORED; ++i) AppendRecord(pastTheCap, i % 3, i, i, 11, 0);
  Bytes badIds = two;
  AppendRecord(badIds, 224, 1, 1, 11, 0);
  Bytes missingPicture = two;
  AppendRecord(missingPicture, 60, 1, 1, 11, 0);
  const Bytes earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};

  struct Case {
    const char* name;
    Bytes file;
    bool moved;
    bool nameTaken;
    bool rewritten;  // the page shown is other than the file: the visit writes it anew
  } const cases[] = {
      {"wrong text", wrongText, true, false, true},
      {"version 513", version513, true, false, true},
      {"a record cut short", cut, true, false, true},
      {"past the restore cap", pastTheCap, true, false, true},
      {"version 513, the first name taken", version513, true, true, true},
      {"well formed", two, false, false, false},
      // Dropped records name no picture; a record whose picture is missing stays in the file.
      {"ids outside the table", badIds, false, false, true},
      {"a picture that does not load", missingPicture, false, false, false},
  };
  const std::string path = SavePath(1);
  const std::string aside = path + ".unreadable";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(aside);
    std::filesystem::remove(aside + "2");
    std::filesystem::remove(aside + "3");
    if (c.nameTaken) WriteBytes(aside, earlier);
    WriteBytes(path, c.file);
    dir.ClearLog();
    CAnimDoc doc;
    doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
    doc.RestoreScene();
    // Nothing moves before a save.
    EXPECT_EQ(c.file, ReadBytes(path));
    const std::vector<CAnimDoc::StickerRecord> shown = doc.StickerRecords();

    // Visited and left: the page written is a normal one, holding what the page showed; a
    // file that holds just that is left as it is.
    doc.ChangeScene(SCENE_DIRECTION_NEXT);
    const Bytes page = c.rewritten ? PageOf(shown) : c.file;
    EXPECT_EQ(page, ReadBytes(path));
    const std::string to = c.nameTaken ? aside + "2" : aside;
    const std::vector<std::string> log = dir.LogLines();
    if (c.moved) {
      EXPECT_EQ(c.file, ReadBytes(to));
      // The program's own name for the file, as it opens it.
      const std::string named = g_strStartDirectory + g_astrSaveFiles[1];
      const std::string namedTo = named + to.substr(path.size());
      EXPECT_EQ(1, std::count(log.begin(), log.end(), MovedAsideLine(named, namedTo)));
    } else {
      EXPECT_FALSE(std::filesystem::exists(aside));
      EXPECT_THAT(log, ::testing::Not(Contains(HasSubstr("was not read whole"))));
    }
    if (c.nameTaken) {
      EXPECT_EQ(earlier, ReadBytes(aside));
    }

    // Once: the page it now is reads whole and is saved in place from then on.
    doc.ChangeScene(SCENE_DIRECTION_PREVIOUS);
    doc.ChangeScene(SCENE_DIRECTION_NEXT);
    EXPECT_EQ(page, ReadBytes(path));
    EXPECT_FALSE(std::filesystem::exists(c.nameTaken ? aside + "3" : aside + "2"));
    while (g_SceneIndex.GetIndex() != 1) g_SceneIndex.NextScene();
  }
}

// Only a save writes over the file: a page left without one keeps it where it was.
TEST_F(AnimDoc, FileNotReadWholeStaysWhereItIsWhenNothingIsSaved) {
  Bytes foreign = Header();
  foreign[12] = 1;
  AppendRecord(foreign, 0, 10, 20, 11, 0);
  WriteBytes(SavePath(1), foreign);
  // The page's background does not load, so the page is not saved.
  WriteBytes(dir / g_astrBackgroundFiles[1], Bytes{'V', '2', 0, 0, 0, 0, 0, 0});
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  doc.RestoreScene();
  doc.ChangeScene(SCENE_DIRECTION_SAME);
  doc.ChangeScene(SCENE_DIRECTION_NEXT);
  EXPECT_EQ(foreign, ReadBytes(SavePath(1)));
  EXPECT_FALSE(std::filesystem::exists(SavePath(1) + ".unreadable"));
  // The next page has no file: left unchanged, it writes none and moves nothing.
  doc.ChangeScene(SCENE_DIRECTION_NEXT);
  EXPECT_FALSE(std::filesystem::exists(SavePath(2)));
  EXPECT_FALSE(std::filesystem::exists(SavePath(2) + ".unreadable"));
  EXPECT_EQ(foreign, ReadBytes(SavePath(1)));
}

bool ShowsAt(CAnimDoc& doc, int x, int y) {
  CImage24 scene(32, 32);
  if (!scene.Create(844, 588)) return false;
  Fill(scene, RGB(0, 0, 0));
  CSpriteList& list = doc.GetSpriteList();
  for (CSprite* s = list.First(); s; s = list.Next()) s->Draw(&scene, nullptr);
  return Pixel(scene, x, y) != RGB(0, 0, 0);
}

TEST_F(AnimDoc, StickerWhosePictureDoesNotLoadKeepsItsPlaceUntilItLoads) {
  const int missing = 60;
  Bytes page = Header();
  AppendRecord(page, 0, 10, 20, 14, 0);
  AppendRecord(page, missing, 200, 100, 13, 1);
  AppendRecord(page, 1, 30, 40, 12, 0);
  AppendRecord(page, 2, 50, 60, 11, 0);
  WriteBytes(SavePath(1), page);

  CAnimView view;
  CAnimDoc doc;
  view.SetDocument(&doc);
  doc.SetView(&view);
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  doc.RestoreScene();
  // In its place in the stacking, but not on the scene: nothing shows, nothing can take it.
  EXPECT_EQ(
      CornersAnd(
          {{2, 50, 60, 11, 0}, {1, 30, 40, 12, 0}, {missing, 200, 100, 13, 1}, {0, 10, 20, 14, 0}}),
      Scene(doc));
  EXPECT_FALSE(ShowsAt(doc, 205, 105));
  EXPECT_EQ(nullptr, doc.GetSpriteList().HitTest(205, 105));
  EXPECT_EQ(0, view.FlipSpriteAt(nullptr, 205, 105));
  EXPECT_EQ(0, view.RemoveSpriteAt(nullptr, 205, 105));
  view.OnLButtonDown(nullptr, 1, 205, 105);
  EXPECT_FALSE(view.IsDragging());
  view.OnLButtonUp(nullptr, 0, 205, 105);

  // Sticker 1, its nearer neighbour, picked up and put down: the record stays between the
  // stickers still around it, and the page is saved with it there, as it was.
  CSprite* one = doc.GetSpriteList().HitTest(35, 45);
  ASSERT_NE(nullptr, one);
  ASSERT_EQ(1, one->GetStickerId());
  one->SetLayer(DEFAULT_LAYER);
  Bytes restacked = Header();
  AppendRecord(restacked, 0, 10, 20, 14, 0);
  AppendRecord(restacked, missing, 200, 100, 13, 1);
  AppendRecord(restacked, 2, 50, 60, 12, 0);
  AppendRecord(restacked, 1, 30, 40, 11, 0);
  for (int i = 0; i < 2; ++i) {
    doc.ChangeScene(SCENE_DIRECTION_SAME);
    EXPECT_EQ(restacked, ReadBytes(SavePath(1))) << i;
    EXPECT_FALSE(ShowsAt(doc, 205, 105)) << i;
  }

  // A clear asks for an empty page: the record goes too.
  {
    CAnimView otherView;
    CAnimDoc other;
    otherView.SetDocument(&other);
    other.SetView(&otherView);
    other.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
    other.RestoreScene();
    otherView.RemoveAllSprites();
    other.ChangeScene(SCENE_DIRECTION_SAME);
    EXPECT_EQ(Header(), ReadBytes(SavePath(1)));
    WriteBytes(SavePath(1), restacked);
  }

  // The picture is back: the next build of the page shows the sticker where it was.
  WriteV2File(dir / g_astrStickerFiles[missing], 12, 8, [](int, int) { return RGB(0, 99, 0); });
  doc.ChangeScene(SCENE_DIRECTION_SAME);
  EXPECT_EQ(
      CornersAnd(
          {{1, 30, 40, 11, 0}, {2, 50, 60, 12, 0}, {missing, 200, 100, 13, 1}, {0, 10, 20, 14, 0}}),
      Scene(doc));
  EXPECT_TRUE(ShowsAt(doc, 205, 105));
  CSprite* back = doc.GetSpriteList().HitTest(205, 105);
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(missing, back->GetStickerId());
  doc.ChangeScene(SCENE_DIRECTION_SAME);
  EXPECT_EQ(restacked, ReadBytes(SavePath(1)));
}

// A save can fail at creating the temporary file, at replacing the target, or for lack of a
// directory. In each case it returns 0, and what stood at the target before is still there.
TEST_F(AnimDoc, FailedSaveLeavesThePreviousFileAsItWas) {
  CAnimDoc doc;
  Sticker(doc, 0, 1, 2);
  const std::string path = SavePath(1);
  ASSERT_EQ(1, doc.WriteSprites(path));
  const Bytes previous = ReadBytes(path);
  Sticker(doc, 1, 3, 4);

  // The temporary file cannot be created: a directory is in its place.
  std::filesystem::create_directory(path + ".tmp");
  // It fails before the target is touched.
  EXPECT_EQ(0, doc.WriteSprites(path));
  EXPECT_EQ(previous, ReadBytes(path));
  std::filesystem::remove(path + ".tmp");

  // The save file cannot be replaced: it is a directory that holds something.
  const std::string blocked = SavePath(0);
  std::filesystem::create_directories(std::filesystem::path(blocked) / "inside");
  // Here the temporary file can be written and the last step fails, so the save has to remove it
  // again, as checked below.
  EXPECT_EQ(0, doc.WriteSprites(blocked));
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_FALSE(std::filesystem::exists(blocked + ".tmp"));

  // No save directory at all.
  EXPECT_EQ(0, doc.WriteSprites((dir.path() / "nowhere" / "page01.sav").string()));

  // And a good save still replaces the file.
  ASSERT_EQ(1, doc.WriteSprites(path));
  // Both stickers, 56 bytes: the failures before left nothing that blocks a later save.
  EXPECT_EQ(16u + 2 * 20, ReadBytes(path).size());
}

TEST_F(AnimDoc, APageNoDiskTakesIsKeptAndSavedAtTheNextChance) {
  const std::filesystem::path save2 = dir.path() / "save2";
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  doc.RestoreScene();
  Sticker(doc, 2, 400, 300);
  Sticker(doc, 1, 30, 40)->ToggleFlip();
  const std::vector<Placed> made = Scene(doc);

  // "save2" turned into a file: nothing can be saved, and there is no other folder.
  std::filesystem::remove_all(save2);
  WriteBytes(save2, Bytes{1});
  dir.ClearLog();
  doc.ChangeScene(SCENE_DIRECTION_NEXT);
  doc.ChangeScene(SCENE_DIRECTION_PREVIOUS);
  EXPECT_EQ(made, Scene(doc)) << "the page comes back as the child left it";
  doc.ChangeScene(SCENE_DIRECTION_SAME);
  EXPECT_EQ(made, Scene(doc));
  const std::vector<std::string> log = dir.LogLines();
  EXPECT_EQ(1, std::count_if(log.begin(), log.end(), [](const std::string& line) {
              return line.find("could not be saved, the page is kept while the program runs") !=
                     std::string::npos;
            }));
  EXPECT_THAT(doc.TakeSaveNotice(), HasSubstr("cannot save the pages"));
  EXPECT_EQ("", doc.TakeSaveNotice()) << "told once";

  // No profile's folder to turn to: ending keeps nothing more.
  doc.FinishSaves();
  EXPECT_EQ(made, Scene(doc));

  // The disk takes it again: the next page change saves the page it kept.
  std::filesystem::remove(save2);
  doc.ChangeScene(SCENE_DIRECTION_NEXT);
  Bytes expected = Header();
  AppendRecord(expected, 2, 400, 300, 12, 0);
  AppendRecord(expected, 1, 30, 40, 11, 1);
  EXPECT_EQ(expected, ReadBytes(SavePath(1)));
  doc.ChangeScene(SCENE_DIRECTION_PREVIOUS);
  EXPECT_EQ(made, Scene(doc));
}

TEST_F(AnimDoc, AChangedPageIsSavedAtOnceAndAnUnchangedOneNotAgain) {
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  doc.RestoreScene();
  doc.SaveChangedPage();
  EXPECT_FALSE(std::filesystem::exists(SavePath(1))) << "nothing made, nothing written";

  CSprite* s = Sticker(doc, 2, 400, 300);
  doc.SaveChangedPage();
  Bytes one = Header();
  AppendRecord(one, 2, 400, 300, 11, 0);
  EXPECT_EQ(one, ReadBytes(SavePath(1)));

  // Unchanged, the file is not written again: a file put there meanwhile stays.
  WriteBytes(SavePath(1), Bytes{'x'});
  doc.SaveChangedPage();
  EXPECT_EQ(Bytes{'x'}, ReadBytes(SavePath(1)));

  s->ToggleFlip();
  doc.SaveChangedPage();
  Bytes flipped = Header();
  AppendRecord(flipped, 2, 400, 300, 11, 1);
  EXPECT_EQ(flipped, ReadBytes(SavePath(1)));
}

// The same scene again comes before a dialog: the page is on disk when it shows, even while
// the writer thread is still busy with an earlier save. A clear does not wait.
TEST_F(AnimDoc, TheSameSceneAgainHasThePageOnDiskBeforeItReturns) {
  // Before the document: its writer thread calls "tried" once more as it ends.
  std::mutex mutex;
  std::condition_variable changed;
  bool held = true;
  int rounds = 0;
  CAnimDoc doc;
  // The writer stays in its first "tried" until let go, so the second save waits behind it.
  doc.StartPageWriter([&] {
    std::unique_lock<std::mutex> lock(mutex);
    ++rounds;
    changed.notify_all();
    changed.wait(lock, [&] { return !held; });
  });
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  doc.RestoreScene();
  ASSERT_TRUE(Sticker(doc, 2, 400, 300));
  doc.SaveChangedPage();
  {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return rounds > 0; });
  }
  ASSERT_TRUE(Sticker(doc, 1, 200, 100));
  ASSERT_EQ(1, CAnimDoc::WriteRecords(SavePath(2), doc.StickerRecords()));
  std::thread letGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::lock_guard<std::mutex> lock(mutex);
    held = false;
    changed.notify_all();
  });
  doc.ChangeScene(SCENE_DIRECTION_SAME);
  EXPECT_EQ(ReadBytes(SavePath(2)), ReadBytes(SavePath(1)));
  letGo.join();

  // The broom's clear is no dialog: it goes on while the writer is still busy.
  {
    std::lock_guard<std::mutex> lock(mutex);
    held = true;
  }
  const int before = rounds;
  ASSERT_TRUE(Sticker(doc, 0, 100, 100));
  doc.SaveChangedPage();
  {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return rounds > before; });
  }
  std::thread letGoLater([&] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::lock_guard<std::mutex> lock(mutex);
    held = false;
    changed.notify_all();
  });
  doc.NoteClear();
  doc.ClearSprites();
  doc.ChangeScene(SCENE_DIRECTION_SAME);
  {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_TRUE(held) << "the clear waited for the writer";
  }
  letGoLater.join();
}

TEST_F(AnimDoc, BackgroundAndSpriteCreationFailuresChangeNothing) {
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[0], g_aDecorations);
  CImage24* background = doc.GetBackground();
  EXPECT_EQ(0, doc.SetBackground(nullptr, nullptr));
  EXPECT_EQ(background, doc.GetBackground());
  EXPECT_EQ(4, doc.GetSpriteList().GetCount());

  // A background that cannot be loaded keeps the old one and its sprites.
  doc.LoadBackground(nullptr, "\\data2\\p0099.dat");
  // A background that does load replaces the old one and deletes the sprites, so it must be loaded
  // before anything is dropped.
  EXPECT_EQ(background, doc.GetBackground());
  EXPECT_EQ(4, doc.GetSpriteList().GetCount());

  const POINT at = {0, 0};
  EXPECT_EQ(nullptr, doc.CreateSprite("\\data2\\s0999.dat", 5, &at));
  CSprite* next = Sticker(doc, 0, 0, 0);
  // Four corners took serials 0 to 3, the failed sticker 4.
  EXPECT_EQ(5, next->GetSerial());
  // This document has no view attached; that is logged and does not keep the background from being
  // set.
  EXPECT_THAT(dir.LogLines(), Contains("CAnimView not available in CAnimDocBase::SetBackground"));

  doc.Clear();
  EXPECT_EQ(nullptr, doc.GetBackground());
  EXPECT_EQ(0, doc.GetSpriteList().GetCount());
}

// Three scenes, starting at 1: forward 1, 2, 0, then back from 0 to 2. Index 0 is a page like the
// others and not a mark for none.
TEST(SceneIndex, WrapsBothWays) {
  CSceneIndex index;
  EXPECT_EQ(1, index.GetIndex());
  index.NextScene();
  index.NextScene();
  EXPECT_EQ(0, index.GetIndex());
  index.PreviousScene();
  EXPECT_EQ(2, index.GetIndex());
}

}  // namespace
