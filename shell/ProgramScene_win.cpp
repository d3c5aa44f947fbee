// The program's scene: its document and view, their page writer, printing and pictures.
#include "shell/ProgramRoles.h"

#include <memory>
#include <string>

#include "files/DataFiles.h"
#include "imaging/PagePicture.h"
#include "imaging/Printer.h"
#include "resources/Assets.h"
#include "scene/AnimDoc.h"
#include "shell/AppGlobals.h"
#include "shell/SceneObjects.h"

namespace {

class CProgramScene : public CSceneServices {
 public:
  void LinkSceneAndView() override {
    // Document and view each need the other's address, and the roles are connected before the page
    // writer starts.
    g_AnimView.SetDocument(&g_AnimDoc);
    g_AnimDoc.SetView(&g_AnimView);
    ConnectProgramRoles();
    // A save that failed is told by the idle turn after it; the loop waits for messages only,
    // so the writer wakes it.
    g_AnimDoc.StartPageWriter([] { PostMessageA(g_hMainWnd, WM_NULL, 0, 0); });
  }
  void BuildScene(HWND mainWnd) override {
    g_AnimDoc.BuildScene(mainWnd, g_astrBackgroundFiles[g_SceneIndex.GetIndex()], g_aDecorations);
  }
  void RestoreScene() override { g_AnimDoc.RestoreScene(); }
  void ChangeScene(int direction) override { g_AnimDoc.ChangeScene(direction); }
  int GetSceneIndex() override { return g_SceneIndex.GetIndex(); }
  int GetSpriteCount() override { return g_AnimDoc.GetSpriteList().GetCount(); }
  void PeelSticker(HWND sceneWindow, int pictureIndex, int x, int y) override {
    // Valid indexes run from 0 to STICKER_COUNT - 1; others are dropped before they can read past
    // g_astrStickerFiles.
    if (pictureIndex < 0 || pictureIndex >= STICKER_COUNT) return;
    const POINT at = {x, y};
    CSprite* sticker = g_AnimDoc.CreateSprite(g_astrStickerFiles[pictureIndex], pictureIndex, &at);
    // CreateSprite can return null, and then no drag starts. Otherwise the new sticker is in hand
    // at once, from the same point at which it was made. The document owns it; the view is just
    // lent the pointer.
    if (sticker) g_AnimView.BeginDrag(sceneWindow, x, y, sticker);
  }
  void RemoveAllSprites() override {
    // Noted first, while the sprites are still there to be noted; the view removes them
    // afterwards.
    g_AnimDoc.NoteClear();
    g_AnimView.RemoveAllSprites();
  }
  int UndoStep(bool redo) override { return g_AnimDoc.UndoStep(redo); }
  void RedrawScene() override { g_AnimView.RedrawScene(); }
  void FlushScene(HWND sceneWnd) override { g_AnimView.Flush(sceneWnd); }
  void SaveChangedPage() override { g_AnimDoc.SaveChangedPage(); }
  void FinishSaves() override { g_AnimDoc.FinishSaves(); }
  std::string TakeSaveNotice() override { return g_AnimDoc.TakeSaveNotice(); }
  void SceneMouseMove(HWND sceneWnd, WPARAM keys, int x, int y) override {
    // WPARAM is 64 bits wide in a 64-bit build; the MK_ key flags of a mouse message fit in the
    // low 16, so the cast loses nothing. The other mouse methods do the same.
    g_AnimView.OnMouseMove(sceneWnd, static_cast<unsigned>(keys), x, y);
  }
  void SceneLButtonDown(HWND sceneWnd, WPARAM keys, int x, int y) override {
    g_AnimView.OnLButtonDown(sceneWnd, static_cast<unsigned>(keys), x, y);
  }
  void SceneLButtonUp(HWND sceneWnd, WPARAM keys, int x, int y) override {
    g_AnimView.OnLButtonUp(sceneWnd, static_cast<unsigned>(keys), x, y);
  }
  void SceneRButtonDown(HWND sceneWnd, WPARAM keys, int x, int y) override {
    g_AnimView.OnRButtonDown(sceneWnd, static_cast<unsigned>(keys), x, y);
  }
  void EndSceneDrag(HWND sceneWnd) override { g_AnimView.EndDrag(sceneWnd); }
  void PutDownQuietly(HWND sceneWnd) override { g_AnimView.PutDownQuietly(sceneWnd); }
  // Constructing the printer does the whole job; the object is gone when the method returns.
  void Print(HWND mainWnd) override { CPrinter printer(mainWnd, "Vellora: Printing", g_AnimView); }
  bool SavePicture() override {
    // The picture belongs to this method and is freed on return; KeepPagePicture just borrows it.
    // The path in savedTo is dropped, so the caller learns success or failure but not the place.
    std::unique_ptr<CImage24> picture = g_AnimView.TakePicture();
    std::string savedTo;
    return KeepPagePicture(picture.get(), g_SceneIndex.GetIndex(), PicturesFolder(),
                           PictureTimeNow(), savedTo);
  }
};

}  // namespace

CSceneServices& ProgramScene() {
  static CProgramScene role;
  return role;
}
