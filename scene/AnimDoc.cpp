#include "scene/AnimDoc.h"

#include "files/Archive.h"
#include "files/DataFiles.h"
#include "files/SafeSave.h"
#include "files/StartDirectory.h"
#include "imaging/Image24.h"
#include "scene/AnimView.h"
#include "scene/GridSprite.h"
#include "diag/Diagnostics.h"

const char* const SCENE_FILE_TEXT = "VELLORA2";

namespace {

constexpr int SCENE_HEADER_SIZE = 4 + 8 + 4;
constexpr int SCENE_RECORD_SIZE = 5 * 4;

// The number of whole sticker records a save file of this size holds (-1: size unknown).
long long CompleteRecords(long long size) {
  return size > SCENE_HEADER_SIZE ? (size - SCENE_HEADER_SIZE) / SCENE_RECORD_SIZE : 0;
}

// Decorations are frame-grid sprites; even when picked up (layer above 9) they are no stickers.
bool IsSticker(CSprite* sprite) {
  return sprite->GetLayer() > 9 && !dynamic_cast<CGridSprite*>(sprite);
}

bool FileExists(const std::string& path) {
  return PathExists(path);
}

}  // namespace

const DecorationRecord g_aDecorations[DECORATION_COUNT] = {
    {1, 4, 0, 0, 0, 0, 1, DATA_FILE_PATH(CORNERS_FILE)},
    {1, 4, 0, 1, SCENE_WIDTH - 8, 0, 2, DATA_FILE_PATH(CORNERS_FILE)},
    {1, 4, 0, 2, 0, SCENE_HEIGHT - 8, 3, DATA_FILE_PATH(CORNERS_FILE)},
    {1, 4, 0, 3, SCENE_WIDTH - 8, SCENE_HEIGHT - 8, 4, DATA_FILE_PATH(CORNERS_FILE)},
};

CSceneIndex g_SceneIndex;

void CSceneIndex::NextScene() {
  if (++m_nIndex > 2) m_nIndex = 0;
}

void CSceneIndex::PreviousScene() {
  if (--m_nIndex < 0) m_nIndex = 2;
}

// ---- CAnimDocBase ----------------------------------------------------------------------------

CAnimDocBase::CAnimDocBase() : m_pBackground(nullptr), m_pView(nullptr), m_nNextSerial(0) {}

CAnimDocBase::~CAnimDocBase() { delete m_pBackground; }

void CAnimDocBase::Clear() {
  m_SpriteList.Clear();
  delete m_pBackground;
  m_pBackground = nullptr;
}

int CAnimDocBase::NewDocument(HWND window) {
  m_SpriteList.SetView(m_pView);
  CImage24* image = new CImage24(32, 32);
  image->Create(320, 240);
  SetBackground(window, image);
  return 1;
}

void CAnimDocBase::SetView(CAnimView* view) {
  m_pView = view;
  m_SpriteList.SetView(view);
}

int CAnimDocBase::SetBackground(HWND window, CImage24* image) {
  if (!image) return 0;
  ClearSprites();
  delete m_pBackground;
  m_pBackground = image;
  if (!m_pView) {
    LogMessage("CAnimView not available in CAnimDocBase::SetBackground");
    return 0;
  }
  return m_pView->NewBackground(window, image);
}

int CAnimDocBase::LoadBackground(HWND window, const std::string& name) {
  // Decoded once while the file stays as it was; a file that changed or went is read again, so
  // that the page shows, or fails to show, what the file holds now.
  CImage24* image = new CImage24(32, 32);
  if (!image->Share(m_Pictures.LoadChecked(name))) {
    delete image;
    return 0;
  }
  SetBackground(window, image);
  return 1;
}

CSprite* CAnimDocBase::CreateSprite(const std::string& name, int stickerId,
                                    const POINT* position) {
  const int serial = m_nNextSerial++;
  CSprite* sprite = new CSprite(serial, stickerId, position);
  if (!sprite->LoadFromCache(m_Pictures, name)) {
    delete sprite;
    return nullptr;
  }
  m_SpriteList.Add(sprite);
  if (m_pView) m_pView->OnSpriteAdded(sprite);
  return sprite;
}

void CAnimDocBase::CreateGridSprite(const DecorationRecord& record) {
  const int serial = m_nNextSerial++;
  CGridSprite* sprite = new CGridSprite(serial, 0);
  if (!sprite->LoadFromCache(m_Pictures, record.szFile)) {
    delete sprite;
    return;
  }
  // No observer yet, so none of these reports anything.
  sprite->SetColumns(record.nColumns);
  sprite->SetRows(record.nRows);
  sprite->SetColumn(record.nColumn);
  sprite->SetRow(record.nRow);
  sprite->MoveTo(record.nX, record.nY);
  sprite->SetLayer(record.nLayer);
  m_SpriteList.Add(sprite);
  if (m_pView) m_pView->OnSpriteAdded(sprite);
}

void CAnimDocBase::ClearSprites() { m_SpriteList.Clear(); }

// ---- CAnimDoc --------------------------------------------------------------------------------

CAnimDoc::CAnimDoc() : m_hWindow(nullptr), m_bKeepSaveFile(false), m_nRestoredSprites(0) {}

CAnimDoc::~CAnimDoc() = default;

void CAnimDoc::BuildScene(HWND window, const std::string& backgroundName,
                          const DecorationRecord* decorations) {
  m_hWindow = window;
  if (LoadBackground(window, backgroundName)) {
    m_strMissingBackground.clear();
  } else {
    // Once each time the scene comes up, not at every rebuild of it.
    if (m_strMissingBackground != backgroundName)
      LogMessage("CAnimDoc::BuildScene: %s not loaded, the scene is not saved",
                 backgroundName.c_str());
    m_strMissingBackground = backgroundName;
    // Through the view, so that a drag in progress ends and every place is repainted.
    if (m_pView) m_pView->RemoveAllSprites();
    ClearSprites();
  }
  if (!decorations) return;
  for (int i = 0; i < DECORATION_COUNT; ++i) CreateGridSprite(decorations[i]);
}

void CAnimDoc::ChangeScene(int direction) {
  SaveScene();
  if (direction == SCENE_DIRECTION_NEXT)
    g_SceneIndex.NextScene();
  else if (direction == SCENE_DIRECTION_PREVIOUS)
    g_SceneIndex.PreviousScene();
  BuildScene(m_hWindow, g_astrBackgroundFiles[g_SceneIndex.GetIndex()], g_aDecorations);
  RestoreScene();
}

void CAnimDoc::SaveScene() {
  if (!m_strMissingBackground.empty()) return;
  if (m_bKeepSaveFile && !ChangedSinceRestore()) return;
  std::string path;
  MakeFullPath(path, g_astrSaveFiles[g_SceneIndex.GetIndex()]);
  if (WriteSprites(path)) m_bKeepSaveFile = false;
}

void CAnimDoc::RestoreScene() {
  std::string path;
  MakeFullPath(path, g_astrSaveFiles[g_SceneIndex.GetIndex()]);
  bool unreadable = false;
  ReadSprites(path, unreadable);
  m_bKeepSaveFile = unreadable;
  if (!unreadable) return;
  LogMessage(
      "CAnimDoc::RestoreScene: %s could not be read, it is kept until it is read or the scene "
      "changes",
      path.c_str());
  m_RestoredRecords = StickerRecords();
  m_nRestoredSprites = m_SpriteList.GetCount();
}

std::vector<CAnimDoc::StickerRecord> CAnimDoc::StickerRecords() {
  std::vector<StickerRecord> records;
  for (CSprite* sprite = m_SpriteList.First(); sprite; sprite = m_SpriteList.Next()) {
    if (IsSticker(sprite))
      records.push_back({sprite->GetStickerId(), sprite->GetX(), sprite->GetY(),
                         sprite->GetLayer(), sprite->IsFlipped()});
  }
  return records;
}

bool CAnimDoc::ChangedSinceRestore() {
  const bool cleared = m_SpriteList.GetCount() == 0 && m_nRestoredSprites > 0;
  return cleared || StickerRecords() != m_RestoredRecords;
}

int CAnimDoc::WriteSprites(const std::string& path) {
  try {
    CSafeSave save(path);
    long long written = 0;
    {
      CSprite* sprite = m_SpriteList.First();
      COutArchive out(save.GetTempFilePath());
      out.WriteString(SCENE_FILE_TEXT);
      out.WriteInt(SCENE_FILE_VERSION);
      written = SCENE_HEADER_SIZE;
      for (; sprite; sprite = m_SpriteList.Next()) {
        if (IsSticker(sprite)) {
          sprite->Serialize(out);
          written += SCENE_RECORD_SIZE;
        }
      }
    }  // the archive closes here, before the save file is replaced
    return save.Commit(written) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int CAnimDoc::ReadSprites(const std::string& path) {
  bool unreadable = false;
  return ReadSprites(path, unreadable);
}

int CAnimDoc::ReadSprites(const std::string& path, bool& unreadable) {
  unreadable = false;
  CSprite scratch;
  int restored = 0;
  try {
    CInArchive in(path);
    // From the archive's own open file: another open costs as much as the whole read.
    const long long complete = CompleteRecords(in.GetFileSize());
    if (in.ReadString() != SCENE_FILE_TEXT) throw "CAnimDoc::ReadSprites: file text is wrong";
    if (in.ReadInt() != SCENE_FILE_VERSION)
      throw "CAnimDoc::ReadSprites: file version number is wrong";
    // The records run to the end of the file; running out of data ends the loop. A record cut
    // inside its last field still reads (the archive reports the end one read later), so only
    // as many records as the file wholly holds are restored.
    for (long long record = 0;; ++record) {
      try {
        scratch.DeSerialize(in);
      } catch (const char* text) {
        LogMessage("%s", text);
        unreadable = text == ARCHIVE_READ_FAILED;
        break;
      } catch (...) {
        LogMessage("DeSerialize: catch exception");
        break;
      }
      const int id = scratch.GetStickerId();
      if (record >= complete) continue;
      // Only a damaged file has other ids; they name no picture.
      if (id < 0 || id >= STICKER_COUNT) continue;
      if (restored == MAX_RESTORED) {
        LogMessage("CAnimDoc::ReadSprites: more than %d stickers, the rest is ignored",
                   MAX_RESTORED);
        break;
      }
      const POINT position = {scratch.GetX(), scratch.GetY()};
      CSprite* sticker = CreateSprite(g_astrStickerFiles[id], id, &position);
      if (!sticker) continue;
      ++restored;
      // Any other value would toggle between two values that both show it flipped.
      sticker->SetFlipped(scratch.IsFlipped() ? 1 : 0);
    }
  } catch (const char* text) {
    // A file that is there but cannot be opened or read is not an empty scene.
    unreadable = text == ARCHIVE_READ_FAILED || (text == ARCHIVE_OPEN_FAILED && FileExists(path));
    return 0;
  } catch (...) {
    return 0;
  }
  return 1;
}
