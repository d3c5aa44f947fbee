// The scene document: the current scene's background and its sprite list (stickers and the
// four corner decorations), the three scenes, and the scene save files.
//
// CAnimDocBase owns the background and, through the list, every sprite; it creates stickers and
// decorations and hands a new background to the view. CAnimDoc adds the scenes: building one
// from its background and the decorations, and saving and restoring its stickers. A save file
// is the text "VELLORA2", the version 512 and one 20-byte record per sticker, farthest first;
// only the order of the records restores the stacking. Saving never overwrites in place: the
// records go to a temporary file that replaces the save file once complete on disk.
#pragma once

#include <string>

#include "scene/SpriteList.h"
#include "shell/Platform.h"

class CAnimView;
class CGridSprite;
class CImage24;

constexpr int SCENE_FILE_VERSION = 512;
extern const char* const SCENE_FILE_TEXT;  // "VELLORA2"

enum {
  SCENE_DIRECTION_PREVIOUS = 0,
  SCENE_DIRECTION_NEXT = 1,
  SCENE_DIRECTION_SAME = 2,
};

// One corner decoration: which frame of which picture goes where, at which layer.
struct DecorationRecord {
  int nRows;
  int nColumns;
  int nRow;
  int nColumn;
  int nX;
  int nY;
  int nLayer;
  char szFile[64];
};

constexpr int DECORATION_COUNT = 4;
// Frame k of "\data2\m0002.dat" at the k-th corner of the 844 x 588 scene, layers 1 to 4.
extern const DecorationRecord g_aDecorations[DECORATION_COUNT];

// The current scene, 0 to 2; 1 at start.
class CSceneIndex {
 public:
  CSceneIndex() : m_nIndex(1) {}
  virtual ~CSceneIndex() {}
  int GetIndex() const { return m_nIndex; }
  void NextScene();
  void PreviousScene();

 private:
  int m_nIndex;
};

extern CSceneIndex g_SceneIndex;

class CAnimDocBase {
 public:
  CAnimDocBase();
  virtual ~CAnimDocBase();
  // Deletes every sprite and the background.
  virtual void Clear();
  // A blank 320 x 240 background.
  virtual int NewDocument(HWND window);

  CAnimDocBase(const CAnimDocBase&) = delete;
  CAnimDocBase& operator=(const CAnimDocBase&) = delete;

  void SetView(CAnimView* view);
  CImage24* GetBackground() { return m_pBackground; }
  CSpriteList& GetSpriteList() { return m_SpriteList; }
  // Deletes every sprite and takes the image (also when the view then fails); 0 for a null
  // image (nothing changes), without a view, or when the view cannot build its buffer.
  int SetBackground(HWND window, CImage24* image);
  // A picture that cannot be loaded changes nothing.
  void LoadBackground(HWND window, const std::string& name);
  // The new nearest sticker, or null when its picture cannot be loaded.
  CSprite* CreateSprite(const std::string& name, int stickerId, const POINT* position);
  void CreateGridSprite(const DecorationRecord& record);
  void ClearSprites();

 protected:
  CImage24* m_pBackground;
  CSpriteList m_SpriteList;
  CAnimView* m_pView;
  int m_nNextSerial;
};

class CAnimDoc : public CAnimDocBase {
 public:
  CAnimDoc();
  ~CAnimDoc() override;

  // The window is remembered for the rebuilds of ChangeScene.
  void BuildScene(HWND window, const std::string& backgroundName,
                  const DecorationRecord* decorations);
  // Saves the current scene, steps the index (SCENE_DIRECTION_*), builds and restores.
  void ChangeScene(int direction);
  void SaveScene();
  void RestoreScene();
  // 1 when the save file was replaced with the current stickers; 0 leaves it as it was.
  int WriteSprites(const std::string& path);
  // 1 when the header was right (the complete records are restored); 0 otherwise.
  int ReadSprites(const std::string& path);

 private:
  HWND m_hWindow;
};
