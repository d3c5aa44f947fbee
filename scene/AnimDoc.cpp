#include "scene/AnimDoc.h"

#include "files/Archive.h"
#include "files/DataFiles.h"
#include "files/SafeSave.h"
#include "files/SaveLocation.h"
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

// Added to the name of a save file that is moved aside rather than written over.
const char* const UNREAD_FILE_SUFFIX = ".unreadable";

// A sticker whose picture did not load. It stays in the list, so that its record keeps its place
// among the others as they are restacked and is saved as it was; but nothing of it is on the
// scene, so it is never drawn, repainted or hit, and cannot be moved, flipped or removed.
class CUnloadedSticker : public CSprite {
 public:
  CUnloadedSticker(int serial, int stickerId, const POINT* position)
      : CSprite(serial, stickerId, position) {
    Hide();
  }
  void GetRect(RECT* rect) override {
    rect->left = rect->right = GetX();
    rect->top = rect->bottom = GetY();
  }
  void Draw(CImage24*, const RECT*) override {}
  int HitTest(int, int) override { return 0; }
};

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

CAnimDocBase::CAnimDocBase() : m_pView(nullptr), m_nNextSerial(0) {}

CAnimDocBase::~CAnimDocBase() { m_pBackground.reset(); }

void CAnimDocBase::Clear() {
  m_SpriteList.Clear();
  m_pBackground.reset();
}

int CAnimDocBase::NewDocument(HWND window) {
  m_SpriteList.SetView(m_pView);
  auto image = std::make_unique<CImage24>(32, 32);
  image->Create(320, 240);
  SetBackground(window, image.release());
  return 1;
}

void CAnimDocBase::SetView(CAnimView* view) {
  m_pView = view;
  m_SpriteList.SetView(view);
}

int CAnimDocBase::SetBackground(HWND window, CImage24* image) {
  if (!image) return 0;
  ClearSprites();
  m_pBackground.reset(image);
  if (!m_pView) {
    LogMessage("CAnimView not available in CAnimDocBase::SetBackground");
    return 0;
  }
  return m_pView->NewBackground(window, image);
}

int CAnimDocBase::LoadBackground(HWND window, const std::string& name) {
  // Decoded once while the file stays as it was; a file that changed or went is read again, so
  // that the page shows, or fails to show, what the file holds now.
  auto image = std::make_unique<CImage24>(32, 32);
  if (!image->Share(m_Pictures.LoadChecked(name))) return 0;
  SetBackground(window, image.release());
  return 1;
}

CSprite* CAnimDocBase::CreateSprite(const std::string& name, int stickerId, const POINT* position) {
  const int serial = m_nNextSerial++;
  auto loaded = std::make_unique<CSprite>(serial, stickerId, position);
  if (!loaded->LoadFromCache(m_Pictures, name)) return nullptr;
  // The list owns its sprites from here on.
  CSprite* sprite = loaded.release();
  m_SpriteList.Add(sprite);
  if (m_pView) m_pView->OnSpriteAdded(sprite);
  return sprite;
}

void CAnimDocBase::CreateGridSprite(const DecorationRecord& record) {
  const int serial = m_nNextSerial++;
  auto loaded = std::make_unique<CGridSprite>(serial, 0);
  if (!loaded->LoadFromCache(m_Pictures, record.szFile)) return;
  CGridSprite* sprite = loaded.release();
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

CAnimDoc::CAnimDoc()
    : m_hWindow(nullptr),
      m_bKeepSaveFile(false),
      m_nRestoredSprites(0),
      m_bMoveAsideSaveFile(false),
      m_Cleared(WriteCleared),
      m_Pages(WritePage) {}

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
  const bool clearing = m_bClearing;
  SaveScene();
  // The same scene again comes before a dialog (about, print, goodbye), and the child may
  // leave the program from there: the page is on disk before it shows, not on its way. The
  // broom's clear rebuilds the same scene too, and is no reason to wait for a slow disk.
  if (direction == SCENE_DIRECTION_SAME && !clearing) {
    m_Pages.Flush();
    m_Cleared.Flush();
  }
  // A clear is saved by the scene change that follows it, or not at all.
  m_bClearing = false;
  if (direction == SCENE_DIRECTION_NEXT)
    g_SceneIndex.NextScene();
  else if (direction == SCENE_DIRECTION_PREVIOUS)
    g_SceneIndex.PreviousScene();
  BuildScene(m_hWindow, g_astrBackgroundFiles[g_SceneIndex.GetIndex()], g_aDecorations);
  RestoreScene();
}

void CAnimDoc::SaveScene() {
  if (!m_strMissingBackground.empty()) return;
  // Every page change is a chance for a save that failed.
  m_Cleared.Retry();
  m_Pages.Retry();
  // A page change that changed nothing writes nothing.
  if (!ChangedSinceRestore()) return;
  SavePage();
}

void CAnimDoc::SaveChangedPage() {
  if (!m_strMissingBackground.empty()) return;
  if (m_pView && m_pView->IsDragging()) return;
  if (!ChangedSinceRestore()) return;
  SavePage();
}

void CAnimDoc::SavePage() {
  // Nothing below moves a sticker: one walk of the list serves the history and the save.
  const std::vector<StickerRecord> records = StickerRecords();
  RecordStep(records);
  // Only right before the file would be written over, so that a page left unsaved keeps it. A
  // file that cannot be moved means a folder that cannot be written: the pages go to the
  // profile's folder, where nothing is in the way.
  if (m_bMoveAsideSaveFile) {
    const std::string& name = g_astrSaveFiles[g_SceneIndex.GetIndex()];
    const std::string path = g_SaveLocation.WritePath(name);
    if (path == m_strReadPath && !MoveAsideUnread(path)) {
      g_SaveLocation.KeepInProfile();
      if (g_SaveLocation.WritePath(name) == path) return;
    }
    m_bMoveAsideSaveFile = false;
  }
  m_RestoredRecords = records;
  m_nRestoredSprites = m_SpriteList.GetCount();
  m_bKeepSaveFile = false;
  m_bFileDiffers = false;
  m_Pages.Save(g_SceneIndex.GetIndex(), m_RestoredRecords);
}

bool CAnimDoc::MoveAsideUnread(const std::string& path) {
  // A file that went meanwhile is nothing to keep.
  if (!PathExists(path)) return true;
  std::string movedTo;
  if (!CSafeSave::MoveAside(path, UNREAD_FILE_SUFFIX, movedTo)) {
    LogMessage(
        "CAnimDoc::SaveScene: %s was not read whole and cannot be moved aside, the scene "
        "is not saved",
        path.c_str());
    return false;
  }
  LogMessage("CAnimDoc::SaveScene: %s was not read whole, it is kept as %s", path.c_str(),
             movedTo.c_str());
  return true;
}

bool CAnimDoc::WritePage(int page, const std::vector<StickerRecord>& records) {
  static bool s_abFailed[3] = {false, false, false};
  const bool written = g_SaveLocation.Save(g_astrSaveFiles[page], [&](const std::string& path) {
    return WriteRecords(path, records) != 0;
  });
  // Once until it is saved again: a disk that refuses every save would fill the log.
  if (!written && !s_abFailed[page])
    LogMessage("CAnimDoc: %s could not be saved, the page is kept while the program runs",
               g_SaveLocation.WritePath(g_astrSaveFiles[page]).c_str());
  s_abFailed[page] = !written;
  return written;
}

namespace {

// Waits for the store's saves; what the album's folder still refuses then goes to the profile's.
void FinishStore(CPageStore& store) {
  store.Flush();
  if (!store.AnyPending() || !g_SaveLocation.KeepInProfile()) return;
  store.Retry();
  store.Flush();
}

}  // namespace

void CAnimDoc::FinishSaves() {
  FinishStore(m_Cleared);
  FinishStore(m_Pages);
}

std::string CAnimDoc::TakeSaveNotice() {
  std::string notice = g_SaveLocation.TakeNotice();
  if (m_Pages.TakeFailure()) {
    if (!notice.empty()) notice += "\n\n";
    notice +=
        "Vellora cannot save the pages just now. They stay as they are while Vellora is open, "
        "and it keeps trying to save them.";
  }
  return notice;
}

void CAnimDoc::RestoreScene() {
  const int index = g_SceneIndex.GetIndex();
  std::vector<StickerRecord> pending;
  ReadFindings found;
  if (m_Pages.Pending(index, pending)) {
    // Not on disk yet, or its save failed: the page as the child left it.
    RestoreRecords(pending);
    m_bKeepSaveFile = false;
    m_bMoveAsideSaveFile = false;
    m_strReadPath.clear();
  } else {
    const std::string path = g_SaveLocation.ReadPath(g_astrSaveFiles[index]);
    ReadSprites(path, found);
    m_strReadPath = path;
    m_bMoveAsideSaveFile = found.bNotWhole;
    const bool unreadable = found.bUnreadable;
    m_bKeepSaveFile = unreadable;
    if (unreadable)
      LogMessage(
          "CAnimDoc::RestoreScene: %s could not be read, it is kept until it is read or the "
          "scene changes",
          path.c_str());
  }
  m_RestoredRecords = StickerRecords();
  m_nRestoredSprites = m_SpriteList.GetCount();
  // A file that holds more or other than the page shows (foreign, cut short, records that
  // name no sticker) is written anew at the next save, as a changed page would be.
  const long long shown =
      SCENE_HEADER_SIZE + SCENE_RECORD_SIZE * static_cast<long long>(m_RestoredRecords.size());
  m_bFileDiffers =
      !m_bKeepSaveFile && (m_bMoveAsideSaveFile || (found.nBytes >= 0 && found.nBytes != shown));
  m_History.Start(index, m_RestoredRecords);
}

// ---- undo and redo ---------------------------------------------------------------------------

void CAnimDoc::RecordStep(const std::vector<StickerRecord>& records) {
  const int page = g_SceneIndex.GetIndex();
  if (!m_bClearing) {
    m_History.Record(page, records, false);
    return;
  }
  // Only a clear keeps the page from before it.
  const std::vector<StickerRecord> before = m_History.Current(page);
  if (m_History.Record(page, records, true)) m_Cleared.Save(page, before);
}

void CAnimDoc::NoteClear() {
  SaveChangedPage();
  m_bClearing = true;
}

void CAnimDoc::ShowRecords(const std::vector<StickerRecord>& records) {
  BuildScene(m_hWindow, g_astrBackgroundFiles[g_SceneIndex.GetIndex()], g_aDecorations);
  RestoreRecords(records);
}

namespace {

// The sound of going from one page to the other.
int StepBetween(const std::vector<CAnimDoc::StickerRecord>& before,
                const std::vector<CAnimDoc::StickerRecord>& after) {
  if (after.size() > before.size()) return STEP_STICK;
  if (after.size() < before.size()) return STEP_REMOVE;
  for (size_t i = 0; i < after.size(); ++i) {
    for (int field = 0; field < 4; ++field)
      if (after[i][field] != before[i][field]) return STEP_STICK;
  }
  return STEP_FLIP;
}

}  // namespace

int CAnimDoc::UndoStep(bool redo) {
  if (!m_strMissingBackground.empty()) return STEP_NONE;
  const int page = g_SceneIndex.GetIndex();
  const std::vector<StickerRecord> shown = StickerRecords();
  if (m_pView && m_pView->PutBack(m_hWindow)) {
    // The page as it was before the carried one was picked up or peeled.
    ShowRecords(m_History.Current(page));
    return StepBetween(shown, StickerRecords());
  }
  // A change no idle turn has saved yet is a step of its own, undone first.
  SaveChangedPage();
  const std::vector<StickerRecord> before = m_History.Current(page);
  CPageHistory::Move move;
  bool moved = redo ? m_History.Redo(page, move) : m_History.Undo(page, move);
  if (!moved && !redo) {
    std::vector<StickerRecord> kept;
    moved =
        KeptClearedPage(page, kept) && m_History.PutFirst(page, kept) && m_History.Undo(page, move);
  }
  if (!moved) return STEP_NONE;
  const size_t most = MAX_SPRITES - DECORATION_COUNT;
  if (move.records.size() > most && move.records.size() > before.size()) {
    CPageHistory::Move back;
    if (redo)
      m_History.Undo(page, back);
    else
      m_History.Redo(page, back);
    return STEP_REFUSED;
  }
  ShowRecords(move.records);
  m_History.Replace(page, StickerRecords());
  // The cleared file follows the clear: gone with its undo, back with its redo.
  if (move.bClear) m_Cleared.Save(page, redo ? before : std::vector<StickerRecord>());
  if (ChangedSinceRestore()) SavePage();
  if (move.bClear && redo) return STEP_CLEAR;
  return StepBetween(before, move.records);
}

bool CAnimDoc::KeptClearedPage(int page, std::vector<StickerRecord>& records) {
  records.clear();
  if (!m_Cleared.Pending(page, records))
    ReadRecords(g_SaveLocation.ReadPath(g_astrClearedFiles[page]), records);
  return !records.empty();
}

bool CAnimDoc::WriteCleared(int page, const std::vector<StickerRecord>& records) {
  const bool written = g_SaveLocation.Save(g_astrClearedFiles[page], [&](const std::string& path) {
    return WriteRecords(path, records) != 0;
  });
  if (!written)
    LogMessage("CAnimDoc: %s could not be saved",
               g_SaveLocation.WritePath(g_astrClearedFiles[page]).c_str());
  return written;
}

bool CAnimDoc::ReadRecords(const std::string& path, std::vector<StickerRecord>& records) {
  records.clear();
  CSprite scratch;
  try {
    CInArchive in(path);
    const long long complete = CompleteRecords(in.GetFileSize());
    if (in.ReadString() != SCENE_FILE_TEXT || in.ReadInt() != SCENE_FILE_VERSION) return false;
    for (long long record = 0; record < complete; ++record) {
      try {
        scratch.DeSerialize(in);
      } catch (...) {
        break;
      }
      const int id = scratch.GetStickerId();
      if (id < 0 || id >= STICKER_COUNT) continue;
      if (records.size() == static_cast<size_t>(MAX_RESTORED)) break;
      records.push_back(
          {id, scratch.GetX(), scratch.GetY(), scratch.GetLayer(), scratch.IsFlipped() ? 1 : 0});
    }
  } catch (...) {
    return false;
  }
  return true;
}

void CAnimDoc::RestoreRecords(const std::vector<StickerRecord>& records) {
  for (const StickerRecord& record : records) {
    const int id = record[0];
    if (id < 0 || id >= STICKER_COUNT) continue;
    const POINT position = {record[1], record[2]};
    RestoreSticker(id, position, record[4]);
  }
}

void CAnimDoc::RestoreSticker(int id, const POINT& position, int flipped) {
  CSprite* sticker = CreateSprite(g_astrStickerFiles[id], id, &position);
  if (!sticker) {
    // Its picture may be back at the next restore: until then the record keeps its place.
    sticker = new CUnloadedSticker(m_nNextSerial++, id, &position);
    m_SpriteList.Add(sticker);
  }
  // Any other value would toggle between two values that both show it flipped.
  sticker->SetFlipped(flipped ? 1 : 0);
}

std::vector<CAnimDoc::StickerRecord> CAnimDoc::StickerRecords() {
  std::vector<StickerRecord> records;
  for (CSprite* sprite = m_SpriteList.First(); sprite; sprite = m_SpriteList.Next()) {
    if (IsSticker(sprite))
      records.push_back({sprite->GetStickerId(), sprite->GetX(), sprite->GetY(), sprite->GetLayer(),
                         sprite->IsFlipped()});
  }
  return records;
}

bool CAnimDoc::ChangedSinceRestore() {
  const bool cleared = m_SpriteList.GetCount() == 0 && m_nRestoredSprites > 0;
  return m_bFileDiffers || cleared || StickerRecords() != m_RestoredRecords;
}

int CAnimDoc::WriteSprites(const std::string& path) { return WriteRecords(path, StickerRecords()); }

int CAnimDoc::WriteRecords(const std::string& path, const std::vector<StickerRecord>& records) {
  try {
    CSafeSave save(path);
    long long written = 0;
    {
      COutArchive out(save.GetTempFilePath());
      out.WriteString(SCENE_FILE_TEXT);
      out.WriteInt(SCENE_FILE_VERSION);
      written = SCENE_HEADER_SIZE;
      for (const StickerRecord& record : records) {
        // A sticker's own five fields, as its Serialize writes them.
        for (int field : record) out.WriteInt(field);
        written += SCENE_RECORD_SIZE;
      }
    }  // the archive closes here, before the save file is replaced
    return save.Commit(written) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int CAnimDoc::ReadSprites(const std::string& path) {
  ReadFindings found;
  return ReadSprites(path, found);
}

int CAnimDoc::ReadSprites(const std::string& path, ReadFindings& found) {
  found = ReadFindings();
  CSprite scratch;
  int restored = 0;
  try {
    CInArchive in(path);
    // From the archive's own open file: another open costs as much as the whole read.
    const long long size = in.GetFileSize();
    found.nBytes = size;
    const long long complete = CompleteRecords(size);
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
        found.bUnreadable = text == ARCHIVE_READ_FAILED;
        // Read whole only when the data ended exactly where a record would begin.
        const long long whole = SCENE_HEADER_SIZE + record * SCENE_RECORD_SIZE;
        found.bNotWhole = text != ARCHIVE_UNEXPECTED_EOF || size != whole;
        break;
      } catch (...) {
        LogMessage("DeSerialize: catch exception");
        found.bNotWhole = true;
        break;
      }
      const int id = scratch.GetStickerId();
      if (record >= complete) continue;
      // Only a damaged file has other ids; they name no picture.
      if (id < 0 || id >= STICKER_COUNT) continue;
      if (restored == MAX_RESTORED) {
        LogMessage("CAnimDoc::ReadSprites: more than %d stickers, the rest is ignored",
                   MAX_RESTORED);
        found.bNotWhole = true;
        break;
      }
      const POINT position = {scratch.GetX(), scratch.GetY()};
      RestoreSticker(id, position, scratch.IsFlipped());
      ++restored;
    }
  } catch (const char* text) {
    // A file that is there but cannot be opened or read is not an empty scene; one that opens
    // but is not a page is no scene of this program's.
    const bool opened = text != ARCHIVE_OPEN_FAILED;
    found.bUnreadable = text == ARCHIVE_READ_FAILED || (!opened && PathExists(path));
    found.bNotWhole = opened;
    return 0;
  } catch (...) {
    found.bNotWhole = PathExists(path);
    return 0;
  }
  return 1;
}
