// The scene document: the current scene's background and its sprite list (stickers and the
// four corner decorations), the three scenes, and the scene save files.
//
// CAnimDocBase owns the background and, through the list, every sprite; it creates stickers and
// decorations and hands a new background to the view. CAnimDoc adds the scenes: building one
// from its background and the decorations, and saving and restoring its stickers. A save file
// is the text "VELLORA2", the version 512 and one 20-byte record per sticker, farthest first;
// only the order of the records restores the stacking. Decorations are never written: every
// build makes them anew at their corners. Saving never overwrites in place: the records go to a
// temporary file that replaces the save file once complete on disk.
//
// A save is held back where it would lose what the child made: a scene whose background did
// not load is never saved (what it shows is not a whole scene), and a save file that is there
// but could not be opened or read is kept until a later restore of it succeeds or the child
// changes the scene. A file is never written over unless it was read whole: one that is not a
// page of this program, or was read only in part, is moved aside (its name with ".unreadable"
// added) before the first save of its scene puts a page in its place. A sticker whose picture
// does not load keeps its record, in its place in the stacking, as a sprite that is not on the
// scene: it is saved as it was and shows once its picture loads at a later restore. Sprite
// pictures are read once per document and shared (CPictureCache), so that a scene change does
// not read every sticker file again; backgrounds too, for as long as their files stay
// unchanged.
//
// Every change the child makes to a page is a step of its history (CPageHistory), which undo
// and redo walk; an undo or redo is saved as any change. A clear also keeps the page as it was
// before it in the page's cleared file beside its page file ("buy_me.clr", "page01.clr",
// "page02.clr", in the page file's format), so that it can be brought back after a restart; once it
// is back, or its clear undone, that file holds an empty page: nothing is left to bring back.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "imaging/PictureCache.h"
#include "scene/PageHistory.h"
#include "scene/PageStore.h"
#include "scene/SpriteList.h"
#include "base/Platform.h"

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

// What an undo or a redo did, for the sound that fits it.
enum StepResult {
  STEP_NONE = 0,     // nothing to undo or redo
  STEP_REFUSED = 1,  // it would pass the page's sticker limit
  STEP_STICK = 2,    // a sticker came back, or one moved
  STEP_REMOVE = 3,   // a sticker went
  STEP_CLEAR = 4,    // the page was cleared again
  STEP_FLIP = 5,     // stickers flipped, nothing else
};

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
  CImage24* GetBackground() { return m_pBackground.get(); }
  CSpriteList& GetSpriteList() { return m_SpriteList; }
  // Deletes every sprite and takes the image (also when the view then fails); 0 for a null
  // image (nothing changes), without a view, or when the view cannot build its buffer.
  int SetBackground(HWND window, CImage24* image);
  // 1 when the picture was loaded (it is the background, whatever the view answered); a
  // picture that cannot be loaded changes nothing and gives 0.
  int LoadBackground(HWND window, const std::string& name);
  // The new nearest sticker, or null when its picture cannot be loaded.
  CSprite* CreateSprite(const std::string& name, int stickerId, const POINT* position);
  void CreateGridSprite(const DecorationRecord& record);
  void ClearSprites();

 protected:
  std::unique_ptr<CImage24> m_pBackground;
  CPictureCache m_Pictures;
  CSpriteList m_SpriteList;
  CAnimView* m_pView;
  int m_nNextSerial;
};

class CAnimDoc : public CAnimDocBase {
 public:
  CAnimDoc();
  ~CAnimDoc() override;

  // The window is remembered for the rebuilds of ChangeScene. When the background cannot be
  // loaded the old one stays, but every sprite goes before the decorations are added, so that
  // nothing of another scene or of an earlier build is stacked under this one.
  void BuildScene(HWND window, const std::string& backgroundName,
                  const DecorationRecord* decorations);
  // Saves the current scene, steps the index (SCENE_DIRECTION_*), builds and restores.
  void ChangeScene(int direction);
  // Writes the current scene's file, unless the scene's background did not load, or its file
  // could not be read when it was restored and the child has changed nothing since, or when
  // nothing changed at all. A file not read whole at the restore is moved aside first.
  void SaveScene();
  void RestoreScene();
  // 1 when the save file was replaced with the current stickers; 0 leaves it as it was.
  int WriteSprites(const std::string& path);
  // 1 when the header was right (the complete records are restored, at most MAX_RESTORED
  // stickers); 0 otherwise.
  int ReadSprites(const std::string& path);

  // What a scene can ever hold: the sprites peeling allows plus the decorations.
  static constexpr int MAX_RESTORED = MAX_SPRITES + DECORATION_COUNT;

  // From now on pages are written by a thread of their own (the program's choice; without it
  // every save is written before the call returns).
  // tried: called on the writer's thread after each round of saves (see CPageStore).
  void StartPageWriter(std::function<void()> tried = nullptr) {
    m_Cleared.StartWriter();
    m_Pages.StartWriter(std::move(tried));
  }
  // Saves the page on screen if the child changed it since it was restored or last saved;
  // a sticker being carried is not a change yet.
  void SaveChangedPage();
  // The next change is a clear: the page before it is kept in the page's cleared file. A
  // change not saved yet is a step of its own first.
  void NoteClear();
  // Ctrl+Z and Ctrl+Y on the page on screen (STEP_*). A sticker being carried is put back
  // first, and that is the whole undo. With nothing left to undo, the page kept before the
  // last clear comes back. A redo or undo that would hold more stickers than a page takes
  // is refused.
  int UndoStep(bool redo);
  // Every page's history, to look at.
  const CPageHistory& History() const { return m_History; }

  // Waits until every page handed over has been tried on disk. A page the album's folder
  // still refuses then goes to the profile's folder rather than being lost with the program.
  void FinishSaves();
  // What the parent is to be told about where the pages are kept or that they could not be
  // saved, once each; empty when there is nothing to tell.
  std::string TakeSaveNotice();

  // One record of a save file: sticker id, x, y, layer, flipped.
  typedef CPageStore::Record StickerRecord;
  // The records WriteSprites would write now, farthest first, those of stickers whose picture
  // did not load among them.
  std::vector<StickerRecord> StickerRecords();
  // Replaces the save file at path with a page holding these records: 1 once it is replaced,
  // 0 when it is left as it was. Every save of a page goes through here.
  static int WriteRecords(const std::string& path, const std::vector<StickerRecord>& records);

 private:
  // What a read found besides the stickers it restored.
  struct ReadFindings {
    // The file is there but could not be opened or read: kept until it is read.
    bool bUnreadable = false;
    // The file is there but was not read whole as a page: not to be written over.
    bool bNotWhole = false;
    // The file's size; -1 when it was not opened.
    long long nBytes = -1;
  };
  int ReadSprites(const std::string& path, ReadFindings& found);
  // Hands the page on screen to the store as it is now.
  void SavePage();
  // The stickers of the records, farthest first, as a restore makes them.
  void RestoreRecords(const std::vector<StickerRecord>& records);
  // One record's sticker, the nearest; one whose picture does not load keeps its place hidden.
  void RestoreSticker(int id, const POINT& position, int flipped);
  // The page's file, wherever the pages are kept now.
  static bool WritePage(int page, const std::vector<StickerRecord>& records);
  // The page's cleared file, likewise.
  static bool WriteCleared(int page, const std::vector<StickerRecord>& records);
  // The records of a page file, as many as a scene can hold; false when it is not a page.
  static bool ReadRecords(const std::string& path, std::vector<StickerRecord>& records);
  // The page kept before the page's last clear; false when there is none.
  bool KeptClearedPage(int page, std::vector<StickerRecord>& records);
  // The page on screen, as these records, becomes one step more of its history.
  void RecordStep(const std::vector<StickerRecord>& records);
  // The page on screen rebuilt with these stickers.
  void ShowRecords(const std::vector<StickerRecord>& records);
  // Moves the current scene's file aside, unless it is gone; false when it stays in the way.
  bool MoveAsideUnread(const std::string& path);
  // Since the restore that could not read the file: a sticker added, moved, flipped or
  // removed, or the scene cleared.
  bool ChangedSinceRestore();

  HWND m_hWindow;
  // The current scene's background, when it did not load; empty when it did.
  std::string m_strMissingBackground;
  // The current scene's file is there but could not be read; what the restore left of the
  // scene, to tell whether the child changed it.
  bool m_bKeepSaveFile;
  std::vector<StickerRecord> m_RestoredRecords;
  int m_nRestoredSprites;
  // The current scene's file was not read whole at its restore and is still where it was.
  bool m_bMoveAsideSaveFile;
  // The file the last restore read, and whether it holds other than the page restored from it.
  std::string m_strReadPath;
  bool m_bFileDiffers = false;
  CPageHistory m_History;
  // The next step recorded is a clear.
  bool m_bClearing = false;
  // Last: their writer threads end before anything they could reach.
  CPageStore m_Cleared;
  CPageStore m_Pages;
};
