/*
 * Builds the tables of data file paths and finds the first file that cannot be opened. The larger
 * tables live in one object made on demand, and the public names are references into it.
 * CCheckFile walks a list of steps, each of which makes a short-lived checker that does its work
 * in its constructor and then holds the verdict and the last path tried. The first failure ends
 * the walk and its path is kept.
 */
#include "files/DataFiles.h"

#include "files/ReadProbe.h"

namespace {

// Built on first use, so that the tables exist whichever static object asks first.
struct CDataFileTables {
  std::string stickers[STICKER_COUNT];
  std::string sheets[STICKER_COUNT];
  std::string commands[COMMAND_BUTTON_COUNT];
  std::string tabs[CATEGORY_TAB_COUNT];
  std::string backgrounds[SCENE_COUNT];

  CDataFileTables() {
    // Category c, slot s (both from 1) is entry (c - 1) * 28 + (s - 1).
    for (int category = 1; category <= CATEGORY_TAB_COUNT; ++category) {
      for (int slot = 1; slot <= STICKER_SLOT_COUNT; ++slot) {
        // Category 2, slot 3 gives 1 * 28 + 2 = 30, and the same index serves the sticker and its
        // sheet.
        const int i = (category - 1) * STICKER_SLOT_COUNT + (slot - 1);
        stickers[i] = DataFilePath(StickerFileName(category, slot));
        sheets[i] = DataFilePath(SheetFileName(category, slot));
      }
    }
    for (int i = 0; i < COMMAND_BUTTON_COUNT; ++i)
      commands[i] = DataFilePath(COMMAND_BUTTON_FILES[i]);
    for (int i = 0; i < CATEGORY_TAB_COUNT; ++i) tabs[i] = DataFilePath(CATEGORY_TAB_FILES[i]);
    for (int i = 0; i < SCENE_COUNT; ++i) backgrounds[i] = DataFilePath(BACKGROUND_FILES[i]);
  }
};

// The function's static is constructed once, at the first call, and lives until the program exits,
// so the references bound below stay valid throughout the run.
const CDataFileTables& Tables() {
  static const CDataFileTables tables;
  return tables;
}

}  // namespace

const std::string (&g_astrStickerFiles)[STICKER_COUNT] = Tables().stickers;
const std::string (&g_astrSheetFiles)[STICKER_COUNT] = Tables().sheets;
const std::string (&g_astrCommandButtonFiles)[COMMAND_BUTTON_COUNT] = Tables().commands;
const std::string (&g_astrCategoryTabFiles)[CATEGORY_TAB_COUNT] = Tables().tabs;
const std::string (&g_astrBackgroundFiles)[SCENE_COUNT] = Tables().backgrounds;

// These paths also begin with a backslash, ready to be appended to the start directory. They are
// in scene order, like the backgrounds, so one scene index fits all three tables.
const std::string g_astrSaveFiles[SCENE_COUNT] = {"\\save2\\buy_me.sav", "\\save2\\page01.sav",
                                                  "\\save2\\page02.sav"};
const std::string g_astrClearedFiles[SCENE_COUNT] = {"\\save2\\buy_me.clr", "\\save2\\page01.clr",
                                                     "\\save2\\page02.clr"};

const std::string g_strStartButtonFile = DATA_FILE_PATH(START_BUTTON_FILE);
const std::string g_strPageLabelFile = DATA_FILE_PATH(PAGE_LABEL_FILE);
const std::string g_strTitlePictureFile = DATA_FILE_PATH(TITLE_PICTURE_FILE);
const std::string g_strTitlePatternFile = DATA_FILE_PATH(TITLE_PATTERN_FILE);
const std::string g_strTopBottomBandsFile = DATA_FILE_PATH(TOP_BOTTOM_BANDS_FILE);
const std::string g_strLeftRightBandsFile = DATA_FILE_PATH(LEFT_RIGHT_BANDS_FILE);
const std::string g_strCornersFile = DATA_FILE_PATH(CORNERS_FILE);

// Judges whatever m_strPath holds at the call, so the constructors below set it first. Each call
// overwrites m_nState, which AllFound later reads.
bool CFileCheck::CheckOne() {
  // Present means "can be opened for reading"; the content, even the length, does not matter.
  if (!CanOpenForReading(m_strPath)) {
    m_nState = 1;
    return false;
  }
  m_nState = 2;
  return true;
}

CFileListCheck::CFileListCheck(const std::string& directory, const std::string* names, int count)
    : CFileCheck(directory) {
  for (int i = 0; i < count; ++i) {
    m_strPath = m_strDirectory + names[i];
    // Stopping here leaves m_strPath on the missing file and m_nState at 1; going on would let a
    // later file that opens hide the failure. With a count of 0 nothing is tried, the state stays
    // 0 and AllFound is false.
    if (!CheckOne()) break;
  }
}

CSingleFileCheck::CSingleFileCheck(const std::string& directory, const std::string& name)
    : CFileCheck(directory) {
  m_strPath = m_strDirectory + name;
  CheckOne();
}

namespace {

// One step of the check: a table checked in order, or a single picture.
struct CheckStep {
  const std::string* names;
  int count;
  bool single;
};

// Writes missingPath only on failure. The path is copied out because the checker holding it ends
// with this call.
bool RunStep(const std::string& directory, const CheckStep& step, std::string& missingPath) {
  if (step.single) {
    CSingleFileCheck check(directory, *step.names);
    if (check.AllFound()) return true;
    missingPath = check.GetPath();
    return false;
  }
  CFileListCheck check(directory, step.names, step.count);
  if (check.AllFound()) return true;
  missingPath = check.GetPath();
  return false;
}

}  // namespace

void CCheckFile::CheckMissingFiles(const std::string& startDirectory) {
  // Clearing the earlier result lets one object be used for several checks.
  m_bFileMissing = 0;
  m_strMissingFile.clear();
  // The order decides which file is reported when several are missing: a lost sticker picture is
  // named before a lost background, and the start button comes last.
  const CheckStep steps[] = {
      {g_astrStickerFiles, STICKER_COUNT, false},
      {g_astrBackgroundFiles, SCENE_COUNT, false},
      {g_astrCommandButtonFiles, COMMAND_BUTTON_COUNT, false},
      {g_astrCategoryTabFiles, CATEGORY_TAB_COUNT, false},
      {g_astrSheetFiles, STICKER_COUNT, false},
      {&g_strTopBottomBandsFile, 1, true},
      {&g_strLeftRightBandsFile, 1, true},
      {&g_strTitlePictureFile, 1, true},
      {&g_strTitlePatternFile, 1, true},
      {&g_strPageLabelFile, 1, true},
      {&g_strCornersFile, 1, true},
      {&g_strStartButtonFile, 1, true},
  };
  for (const CheckStep& step : steps) {
    if (!RunStep(startDirectory, step, m_strMissingFile)) {
      m_bFileMissing = 1;
      return;
    }
  }
}
