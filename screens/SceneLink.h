// CSceneLink: the few things the book screen asks of the scene and the sound effects. The
// panel's code names no scene or audio class; the program installs its link to the real
// document, view and sounds at start-up (InstallProgramSceneLink), and tests install a
// recorder. Without a link the panel still works: the page label shows cell 0, nothing is
// peeled and nothing sounds. Windows-only.
#pragma once

#include "base/Platform.h"

class CSceneLink {
 public:
  virtual ~CSceneLink() {}
  // The current scene index, 0 to 2; it picks the page label's cell.
  virtual int GetSceneIndex() = 0;
  // Number of sprites in the scene, decorations included.
  virtual int GetSpriteCount() = 0;
  // Marks the whole scene dirty and presents it at once.
  virtual void RedrawScene() = 0;
  // Has the document make a sticker of picture `pictureIndex` at the scene point and, if
  // one was made, lets the view carry it with the cursor hidden.
  virtual void PeelSticker(HWND sceneWindow, int pictureIndex, int x, int y) = 0;
  // The scene window, or null before it exists: a peeled sticker starts under the cursor there.
  virtual HWND GetSceneWindow() = 0;
  // Sound effect `index` (SOUND_* of resources/Assets.h).
  virtual void PlaySound(HWND window, int index) = 0;
};

// The link in use (null: none). Returns the previous one.
CSceneLink* SetSceneLink(CSceneLink* link);
CSceneLink* GetSceneLink();

// Links the book screen to the program's scene document, view and sound effects.
void InstallProgramSceneLink();
