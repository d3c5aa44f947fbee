// The program's scene: a sticker peeled off its slot is made from its picture and carried
// from where the mouse is, before the mouse moves at all; once the scene and its view are
// linked, the view and the book screen reach the program's own roles.
#include <gtest/gtest.h>

#include "files/DataFiles.h"
#include "files/Initialization.h"
#include "files/StartDirectory.h"
#include "screens/BookScreen.h"
#include "screens/CursorManager.h"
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
  dir.Write(g_astrStickerFiles[id].substr(1),
            MakePicture(10, 8, [](int, int) { return RGB(0, 0, 99); }));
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

// The message handler, a static object, asks for the program's services before the scene view
// is constructed: the view and the book screen are given their roles only when linked.
TEST(ProgramScene, TheLinkedViewAndBookScreenReachTheProgramsRoles) {
  ScratchDir dir;
  g_strStartDirectory = dir.path();
  CreateDirectoryA((dir.path() + "\\data2").c_str(), nullptr);
  const int id = 0;  // the first sheet's first slot
  dir.Write(g_astrStickerFiles[id].substr(1),
            MakePicture(10, 8, [](int, int) { return RGB(0, 0, 99); }));
  g_nShowNewStickerHint = 0;
  // As the static objects are when the services were asked for first: given nothing yet.
  ProgramServices();
  g_AnimView.SetServices(nullptr, nullptr, nullptr, nullptr);
  g_BookScreen.SetServices(nullptr, nullptr, nullptr);
  ProgramServices().scene.LinkSceneAndView();
  // Peeled off its slot by the book screen, into the program's scene.
  g_BookScreen.PeelSticker(nullptr, IDM_SLOT_FIRST);
  EXPECT_TRUE(g_AnimView.IsDragging()) << "the book screen did not reach the scene";
  // Carried with the cursor hidden by the program's cursor manager.
  EXPECT_EQ(g_CursorManager.GetMode(), CURSOR_HIDDEN);
  EXPECT_TRUE(g_CursorManager.IsLatched());
  g_AnimView.PutDownQuietly(nullptr);
  EXPECT_FALSE(g_AnimView.IsDragging());
  EXPECT_FALSE(g_CursorManager.IsLatched());
  EXPECT_EQ(g_CursorManager.GetMode(), CURSOR_HAND);
  g_CursorManager.SetMode(CURSOR_ARROW);
  ProgramServices().scene.FinishSaves();
  g_AnimDoc.ClearSprites();
  g_strStartDirectory.clear();
}

}  // namespace
