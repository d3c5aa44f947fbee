// CSceneServices: what the book screen and the shell ask of the scene document and view:
// building, changing and redrawing the scene, peeling a sticker into it, the mouse in the scene
// window, saving, printing and keeping a picture of the page. The program forwards to its
// document and view (shell/ProgramScene_win.cpp); tests record. The interface owns nothing.
#pragma once

#include <string>

#include "base/Platform.h"

class CSceneServices {
 public:
  virtual ~CSceneServices() {}

  virtual void LinkSceneAndView() = 0;
  virtual void BuildScene(HWND mainWnd) = 0;
  virtual void RestoreScene() = 0;
  virtual void ChangeScene(int direction) = 0;
  // The current scene index, 0 to 2; it picks the page label's cell.
  virtual int GetSceneIndex() = 0;
  // Number of sprites in the scene, decorations included.
  virtual int GetSpriteCount() = 0;
  // Has the document make a sticker of picture `pictureIndex` at the scene point and, if
  // one was made, lets the view carry it with the cursor hidden.
  virtual void PeelSticker(HWND sceneWindow, int pictureIndex, int x, int y) = 0;
  // The page is cleared: every sprite goes, and the next scene change keeps the page before.
  virtual void RemoveAllSprites() = 0;
  // Undoes (or redoes) the last step of the page on screen; what it did (StepResult).
  virtual int UndoStep(bool redo) = 0;
  // Marks the whole scene dirty and presents it at once.
  virtual void RedrawScene() = 0;
  virtual void FlushScene(HWND sceneWnd) = 0;
  virtual void SceneMouseMove(HWND sceneWnd, WPARAM keys, int x, int y) = 0;
  virtual void SceneLButtonDown(HWND sceneWnd, WPARAM keys, int x, int y) = 0;
  virtual void SceneLButtonUp(HWND sceneWnd, WPARAM keys, int x, int y) = 0;
  virtual void SceneRButtonDown(HWND sceneWnd, WPARAM keys, int x, int y) = 0;
  // Saves the page on screen when the child changed it; a carried sticker is no change yet.
  virtual void SaveChangedPage() = 0;
  // Waits until every page handed over has been tried on disk.
  virtual void FinishSaves() = 0;
  // What the parent is to be told about saving the pages, once; empty when nothing.
  virtual std::string TakeSaveNotice() = 0;
  // The mouse went elsewhere while a sticker was dragged: it is put down where it is, as a
  // button-up would put it down.
  virtual void EndSceneDrag(HWND sceneWnd) = 0;
  // Whatever is carried is put down where it is, with no sound and no dialog.
  virtual void PutDownQuietly(HWND sceneWnd) = 0;
  // Runs the whole print dialogue and job for the scene.
  virtual void Print(HWND mainWnd) = 0;
  // Keeps the page on screen as a picture, as it would be printed; false (and a log line) when
  // it could not be kept.
  virtual bool SavePicture() = 0;
};
