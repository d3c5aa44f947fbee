// Sprites: rectangle, strict-inside hit test, mirrored drawing, reports and the 20-byte record.
#include "scene/Sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "files/Archive.h"
#include "files/FileManager.h"
#include "tests/support/SceneFixtures.h"
#include "tests/support/SpriteRecorder.h"

using namespace scene_test;

namespace {

// The edges are given in the order left, top, right, bottom, as absolute positions and not as
// width and height; RECT has no comparison operator of its own.
bool Same(const RECT& a, int l, int t, int r, int b) {
  return a.left == l && a.top == t && a.right == r && a.bottom == b;
}

// A 40 x 30 sticker at (100, 50) whose pixels tell their picture column and row.
void MakeSticker(CSprite& s) {
  // A failed ASSERT leaves only this helper, not the test that called it, so that test would go on
  // with a sprite that was neither filled nor moved.
  ASSERT_TRUE(s.Create(40, 30));
  FillTagged(s, 0x11);
  s.MoveTo(100, 50);
}

// Until a picture is created or loaded, the sprite measures 32 x 32 from its point: 7 + 32 = 39
// and -3 + 32 = 29. The first constructor argument is the serial and the second the sticker id;
// without a point the sprite sits at (0, 0).
TEST(Sprite, FreshSpriteHasPlaceholderRectAndDefaults) {
  const POINT at = {7, -3};
  CSprite s(5, 31, &at);
  RECT r;
  s.GetRect(&r);
  EXPECT_TRUE(Same(r, 7, -3, 39, 29));
  EXPECT_EQ(10, s.GetLayer());
  EXPECT_EQ(5, s.GetSerial());
  EXPECT_EQ(31, s.GetStickerId());
  EXPECT_EQ(1, s.IsVisible());
  EXPECT_EQ(0, s.IsFlipped());
  CSprite d;
  d.GetRect(&r);
  EXPECT_TRUE(Same(r, 0, 0, 32, 32));
}

// A point hits only if it lies past the left and top edges and before the right and bottom ones.
// Picture column 0 and row 0 can therefore be drawn but not hit, and (101, 51), which is picture
// pixel (1, 1), is the first that can.
TEST(Sprite, HitTestIsStrictlyInsideOnTheLeftAndTop) {
  CSprite s;
  MakeSticker(s);
  RECT r;
  s.GetRect(&r);
  EXPECT_TRUE(Same(r, 100, 50, 140, 80));

  struct Case {
    int x, y;
    int hit;
  } const cases[] = {
      {100, 60, 0},  // left column
      {120, 50, 0},  // top row
      {140, 60, 0},  // right limit
      {120, 80, 0},  // bottom limit
      {139, 79, 1},  // picture pixel (39, 29)
      {101, 51, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.hit, s.HitTest(c.x, c.y)) << c.x << "," << c.y;
}

TEST(Sprite, HitTestReadsThePixelUnderThePointMirroredWhenFlipped) {
  CSprite s;
  MakeSticker(s);
  // Only stored pixel (38, 1) is opaque.
  Fill(s, kMagenta);
  // Unflipped, scene point (138, 51) reads column 138 - 100 = 38. Flipped, (101, 51) reads column
  // 39 - 1 = 38, while (138, 51) reads 39 - 38 = 1, which is magenta. The row stays 1 both times.
  SetPixel24(s, 38, 1, RGB(1, 2, 3));
  EXPECT_EQ(0, s.HitTest(101, 51));
  EXPECT_EQ(1, s.HitTest(138, 51));
  s.ToggleFlip();
  EXPECT_EQ(1, s.HitTest(101, 51));
  EXPECT_EQ(0, s.HitTest(138, 51));
}

TEST(Sprite, OnlyExactMagentaIsTransparent) {
  CSprite s;
  MakeSticker(s);
  SetPixel24(s, 10, 10, kMagenta);
  // The key is compared exactly: a colour this close to magenta still counts as part of the
  // picture.
  SetPixel24(s, 11, 10, kMagenta ^ 0x00000100);  // one bit of green
  EXPECT_EQ(0, s.HitTest(110, 60));
  EXPECT_EQ(1, s.HitTest(111, 60));
}

// Visibility stops drawing only. HitTest does not look at it, so a caller that wants to pass over
// hidden sprites has to check for itself.
TEST(Sprite, HiddenSpriteDrawsNothingButIsStillHit) {
  CSprite s;
  MakeSticker(s);
  CImage24 dest(200, 100);
  Fill(dest, RGB(9, 9, 9));
  s.Hide();
  EXPECT_EQ(1, s.IsHidden());
  s.Draw(&dest, nullptr);
  EXPECT_EQ(RGB(9, 9, 9), Pixel(dest, 120, 60));
  EXPECT_EQ(1, s.HitTest(120, 60));
}

TEST(Sprite, DrawCopiesOnlyTheClippedPartAtTheScenePosition) {
  CSprite s;
  MakeSticker(s);
  CImage24 dest(200, 100);
  Fill(dest, RGB(9, 9, 9));

  // This clip ends at (50, 40), before the sticker starts at (100, 50), so there is no overlap and
  // nothing may be drawn.
  const RECT away = {0, 0, 50, 40};
  s.Draw(&dest, &away);
  EXPECT_EQ(RGB(9, 9, 9), Pixel(dest, 100, 50));

  // The clip is in scene coordinates and has to shift the source too: scene (120, 60) shows
  // picture pixel (20, 10), not the picture's first column. The right limit, 140, is already
  // outside.
  const RECT rightHalf = {120, 0, 200, 100};
  s.Draw(&dest, &rightHalf);
  EXPECT_EQ(RGB(9, 9, 9), Pixel(dest, 119, 60));
  EXPECT_EQ(Tagged(20, 10, 0x11), Pixel(dest, 120, 60));
  EXPECT_EQ(Tagged(39, 29, 0x11), Pixel(dest, 139, 79));
  EXPECT_EQ(RGB(9, 9, 9), Pixel(dest, 140, 79));
}

TEST(Sprite, FlippedDrawMirrorsAboutItsOwnCentreWithoutMoving) {
  CSprite s;
  MakeSticker(s);
  s.ToggleFlip();
  CImage24 dest(200, 100);
  Fill(dest, RGB(9, 9, 9));
  s.Draw(&dest, nullptr);
  // Scene column c shows stored column 39 - (c - 100).
  EXPECT_EQ(Tagged(39, 0, 0x11), Pixel(dest, 100, 50));
  EXPECT_EQ(Tagged(0, 29, 0x11), Pixel(dest, 139, 79));
  EXPECT_EQ(RGB(9, 9, 9), Pixel(dest, 99, 50));
  EXPECT_EQ(RGB(9, 9, 9), Pixel(dest, 140, 50));

  Fill(dest, RGB(9, 9, 9));
  // Clipping and mirroring must agree: scene column 120 shows stored column 39 - 20 = 19. Clipping
  // the stored picture first and mirroring that part would put column 39 here instead.
  const RECT rightHalf = {120, 0, 200, 100};
  s.Draw(&dest, &rightHalf);
  EXPECT_EQ(RGB(9, 9, 9), Pixel(dest, 119, 60));
  EXPECT_EQ(Tagged(19, 10, 0x11), Pixel(dest, 120, 60));
  // The stored pixels themselves are untouched.
  EXPECT_EQ(Tagged(0, 0, 0x11), Pixel(s, 0, 0));
}

TEST(Sprite, ReportsCarryExactlyOneBit) {
  CSprite s;
  MakeSticker(s);
  CSpriteRecorder rec;
  // Attached only after MakeSticker, so the move made there is not among the reports counted
  // below.
  s.SetObserver(&rec);

  s.MoveTo(100, 50);  // same place: still reported
  ASSERT_EQ(1u, rec.reports.size());
  EXPECT_EQ(unsigned(SPRITE_MOVED), rec.reports[0].events);
  EXPECT_TRUE(Same(rec.reports[0].first, 100, 50, 140, 80));
  ASSERT_TRUE(rec.reports[0].hasSecond);
  EXPECT_TRUE(Same(rec.reports[0].second, 100, 50, 140, 80));

  // A move reports the old rectangle first and the new one second, so that both places can be
  // repainted.
  s.MoveTo(0, 1);
  EXPECT_TRUE(Same(rec.reports[1].first, 100, 50, 140, 80));
  EXPECT_TRUE(Same(rec.reports[1].second, 0, 1, 40, 31));

  s.SetLayer(10);  // unchanged: no report
  EXPECT_EQ(2u, rec.reports.size());
  // A layer change leaves the sprite where it is, so its report carries a single rectangle.
  s.SetLayer(12);
  ASSERT_EQ(3u, rec.reports.size());
  EXPECT_EQ(unsigned(SPRITE_LAYER_CHANGED), rec.reports[2].events);
  EXPECT_FALSE(rec.reports[2].hasSecond);
  EXPECT_EQ(12, s.GetLayer());

  const RECT area = {1, 2, 3, 4};
  s.RequestRedraw(&area);
  ASSERT_EQ(4u, rec.reports.size());
  EXPECT_EQ(unsigned(SPRITE_REDRAW), rec.reports[3].events);
  EXPECT_TRUE(Same(rec.reports[3].first, 1, 2, 3, 4));

  // Flags and the quiet layer change tell nobody.
  s.ToggleFlip();
  s.Hide();
  s.SetVisible(1);
  s.Show();
  s.SetFlipped(0);
  s.SetLayerQuietly(40);
  EXPECT_EQ(4u, rec.reports.size());

  s.SetObserver(nullptr);
  s.MoveTo(5, 5);
  EXPECT_EQ(4u, rec.reports.size());
}

// A damaged save file can place a sticker anywhere in the integer range: its far edges stay at
// the end of the range instead of wrapping round onto the scene.
TEST(Sprite, PlacedAtTheEndsOfTheRangeStaysOffTheScene) {
  // Far edges are position plus size, held at INT_MAX: INT_MAX - 5 + 40 would overflow, and so
  // would INT_MAX - 29 + 30, by one. The low end needs no such limit, since INT_MIN + 40 fits.
  struct Case {
    int x, y;
    RECT rect;
  } const cases[] = {
      {INT_MAX, 10, {INT_MAX, 10, INT_MAX, 40}},
      {INT_MAX - 5, INT_MAX - 29, {INT_MAX - 5, INT_MAX - 29, INT_MAX, INT_MAX}},
      {INT_MIN, INT_MIN, {INT_MIN, INT_MIN, INT_MIN + 40, INT_MIN + 30}},
  };
  for (const Case& c : cases) {
    CSprite s;
    ASSERT_TRUE(s.Create(40, 30));
    Fill(s, RGB(0, 0, 200));
    s.MoveTo(c.x, c.y);
    RECT r;
    s.GetRect(&r);
    EXPECT_TRUE(Same(r, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom)) << c.x << "," << c.y;
    // For the sprite at INT_MIN, 0 - INT_MIN does not fit an int, so the point has to be checked
    // against the rectangle before it is turned into a picture column.
    EXPECT_EQ(0, s.HitTest(0, 0)) << c.x;
    EXPECT_EQ(0, s.HitTest(843, 587)) << c.x;
    EXPECT_EQ(0, s.HitTest(INT_MIN, INT_MIN)) << c.x;
    CImage24 scene(50, 50);
    Fill(scene, RGB(9, 9, 9));
    s.Draw(&scene, nullptr);
    EXPECT_EQ(RGB(9, 9, 9), Pixel(scene, 0, 0)) << c.x;
    EXPECT_EQ(RGB(9, 9, 9), Pixel(scene, 49, 49)) << c.x;
  }
  // Still hit just inside its own far corner.
  CSprite s;
  ASSERT_TRUE(s.Create(40, 30));
  Fill(s, RGB(0, 0, 200));
  // The farthest place where the whole sticker still fits: its right edge is exactly INT_MAX, and
  // INT_MAX - 1 is its column 39.
  s.MoveTo(INT_MAX - 40, INT_MAX - 30);
  EXPECT_EQ(1, s.HitTest(INT_MAX - 1, INT_MAX - 1));
}

class SpriteRecord : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(SpriteRecord, SerializeWritesTheTwentyByteRecord) {
  const POINT at = {-5, 700};
  CSprite s(0, 31, &at);
  s.SetLayer(12);
  s.SetFlipped(1);
  const std::string path = (dir.path() / "record.bin").string();
  s.SaveRecordFile(path);
  // Five 32-bit integers, low byte first: sticker id 31 (1F), x -5 (FB FF FF FF), y 700 = 0x2BC
  // (BC 02), layer 12 (0C) and the flip flag. The serial is not stored.
  const std::vector<unsigned char> expected = {0x1F, 0, 0,    0, 0xFB, 0xFF, 0xFF, 0xFF, 0xBC, 0x02,
                                               0,    0, 0x0C, 0, 0,    0,    0x01, 0,    0,    0};
  EXPECT_EQ(expected, ReadBytes(path));

  CSprite back;
  back.LoadRecordFile(path);
  EXPECT_EQ(31, back.GetStickerId());
  EXPECT_EQ(-5, back.GetX());
  EXPECT_EQ(700, back.GetY());
  EXPECT_EQ(12, back.GetLayer());
  EXPECT_EQ(1, back.IsFlipped());
}

TEST_F(SpriteRecord, DeSerializeOfAShortRecordKeepsTheFieldsAlreadyRead) {
  const std::string path = (dir.path() / "two.bin").string();
  // Eight bytes hold just the id, 7, and x, 9; reading y then runs off the end.
  WriteBytes(path, {7, 0, 0, 0, 9, 0, 0, 0});
  const POINT at = {1, 2};
  CSprite s(0, 3, &at);
  s.SetLayer(13);
  s.SetFlipped(1);
  CSpriteRecorder rec;
  // Attached after the setup calls, so an empty list at the end means that DeSerialize itself
  // reported nothing, although it had already changed x.
  s.SetObserver(&rec);
  CInArchive in(path);
  // The archive throws a plain C string, so only a const char* handler catches it. The fields read
  // before the throw are not rolled back.
  try {
    s.DeSerialize(in);
    FAIL() << "no exception";
  } catch (const char* text) {
    EXPECT_STREQ("unexpected end of file", text);
  }
  EXPECT_EQ(7, s.GetStickerId());
  EXPECT_EQ(9, s.GetX());
  EXPECT_EQ(13, s.GetLayer());
  EXPECT_EQ(1, s.IsFlipped());
  EXPECT_TRUE(rec.reports.empty());
}

TEST_F(SpriteRecord, LoadingByNameTakesThePictureAndLogsFailures) {
  WriteV2File(dir / "\\data2\\s0101.dat", 6, 4,
              [](int x, int) { return x == 1 ? kMagenta : RGB(0, 0, 200); });
  CSprite s;
  ASSERT_EQ(1, s.LoadFromName("\\data2\\s0101.dat"));
  RECT r;
  s.GetRect(&r);
  // The loaded picture's 6 x 4 size replaces the 32 x 32 placeholder.
  EXPECT_TRUE(Same(r, 0, 0, 6, 4));
  EXPECT_EQ(0, s.HitTest(1, 1));
  EXPECT_EQ(1, s.HitTest(2, 1));
  EXPECT_EQ(0, s.LoadFromName("\\data2\\missing.dat"));
  const std::vector<std::string> log = dir.LogLines();
  // Contains compares whole log lines, so the logged text must match this one character for
  // character.
  EXPECT_THAT(log, ::testing::Contains("Failed to load Sorite; LPSTR"));
}

// A sprite whose colour key a test can set, to see a load put magenta back.
class KeyedSprite : public CSprite {
 public:
  void SetKey(COLORREF key) { m_crKey = key; }
};

TEST_F(SpriteRecord, LoadingFromAnOpenFileResetsTheKeyOnlyOnSuccess) {
  // Column 1 magenta, column 2 black, the rest blue.
  WriteV2File(dir / "\\data2\\s0102.dat", 6, 4, [](int x, int) {
    return x == 1 ? kMagenta : (x == 2 ? RGB(0, 0, 0) : RGB(0, 0, 200));
  });
  WriteBytes(dir / "\\data2\\bad.dat", std::vector<unsigned char>(60, 'x'));
  KeyedSprite s;
  // With black as both fill and key, the whole placeholder is transparent; a key put back to
  // magenta by the failed load would make (1, 1) a hit.
  Fill(s, RGB(0, 0, 0));
  s.SetKey(RGB(0, 0, 0));
  {
    CMappedFile file(true);
    ASSERT_TRUE(file.OpenForRead("\\data2\\bad.dat"));
    EXPECT_EQ(0, s.LoadFromFile(file));
  }
  // The failed load kept the black key: the black placeholder is still transparent.
  EXPECT_EQ(0, s.HitTest(1, 1));
  CMappedFile file(true);
  ASSERT_TRUE(file.OpenForRead("\\data2\\s0102.dat"));
  ASSERT_EQ(1, s.LoadFromFile(file));
  EXPECT_EQ(0, s.HitTest(1, 1));
  // Column 2 is black: it is hit only because the successful load replaced the black key with
  // magenta.
  EXPECT_EQ(1, s.HitTest(2, 1));
  const std::vector<std::string> log = dir.LogLines();
  EXPECT_THAT(log, ::testing::Contains("Not a bitmap file"));
  EXPECT_THAT(log, ::testing::Contains("Failed to load Sorite; CFile"));
}

}  // namespace
