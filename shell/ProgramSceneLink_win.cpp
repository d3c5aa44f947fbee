// The book screen's link to the program's scene document, scene view and sound effects.
#include "audio/SoundEffect.h"
#include "files/DataFiles.h"
#include "screens/SceneLink.h"
#include "shell/AppGlobals.h"
#include "shell/SceneObjects.h"

namespace {

class CProgramSceneLink : public CSceneLink {
 public:
  int GetSceneIndex() override { return g_SceneIndex.GetIndex(); }
  int GetSpriteCount() override { return g_AnimDoc.GetSpriteList().GetCount(); }
  void RedrawScene() override { g_AnimView.RedrawScene(); }
  void PeelSticker(HWND sceneWindow, int pictureIndex, int x, int y) override {
    // The index goes straight into g_astrStickerFiles, so STICKER_COUNT itself is already out of
    // range.
    if (pictureIndex < 0 || pictureIndex >= STICKER_COUNT) return;
    const POINT at = {x, y};
    CSprite* sticker = g_AnimDoc.CreateSprite(g_astrStickerFiles[pictureIndex], pictureIndex, &at);
    // When no sprite was made, no drag begins and the peel ends here.
    if (sticker) g_AnimView.BeginDrag(sceneWindow, x, y, sticker);
  }
  HWND GetSceneWindow() override { return ::GetSceneWindow(); }
  void PlaySound(HWND window, int index) override { CSoundEffect sound(window, index); }
};

}  // namespace

// SetSceneLink is given the object's address, so the link is static and outlives this call.
// Calling again hands over the same object.
void InstallProgramSceneLink() {
  static CProgramSceneLink link;
  SetSceneLink(&link);
}
