// The program's scene: a sticker peeled off its slot is made from its picture and carried
// from where the mouse is, before the mouse moves at all.
#include <gtest/gtest.h>

#include "files/DataFiles.h"
#include "files/StartDirectory.h"
#include "shell/SceneObjects.h"
#include "shell/ShellServices.h"
#include "shell/WindowProcs.h"
#include "tests/support/ScreensFixtures.h"

namespace {

using screens_test::MakePicture;
using screens_test::ScratchDir;

TEST(ProgramScene, APeeledStickerIsCentredOnTheMouseAtOnce) {
  ScratchDir dir;
  g_strStartDirectory = dir.path();
  CreateDirectoryA((dir.path() + "\\data2").c_str(), nullptr);
  const int id = 0;
  dir.Write(g_astrStickerFiles[id].substr(1), MakePicture(10, 8, [](int, int) {
    return RGB(0, 0, 99);
  }));
  const POINT mouse[] = {{300, 200}, {41, 377}};
  for (const POINT& at : mouse) {
    ProgramServices().scene.PeelSticker(nullptr, id, at.x, at.y);
    CSprite* carried = g_AnimView.GetDragged();
    ASSERT_NE(carried, nullptr) << "no sticker made from " << g_astrStickerFiles[id];
    EXPECT_TRUE(g_AnimView.IsDragging());
    EXPECT_EQ(carried->GetX(), at.x - 5) << at.x << "," << at.y;
    EXPECT_EQ(carried->GetY(), at.y - 4) << at.x << "," << at.y;
    g_AnimView.PutDownQuietly(nullptr);
  }
  g_AnimDoc.ClearSprites();
  g_strStartDirectory.clear();
}

}  // namespace
