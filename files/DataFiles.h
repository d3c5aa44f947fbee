// The data file catalogue and the missing-file check.
//
// Every picture of the screens and the scene comes from a numbered data file under "data2" in
// the start directory, named only through the fixed tables below (each name begins with a
// backslash and is appended to the start directory). The tables are built by static
// initialisation and never change; don't read them from another static object's initialiser.
//
// At start-up CCheckFile tries every data file in a fixed order and keeps the full path of the
// first one that cannot be opened.
#pragma once

#include <string>

#include "resources/Assets.h"

// The tables are the paths of the names in resources/Assets.h, shared with the generator.

// Entry (category - 1) * 28 + (slot - 1): "\data2\sCCSS.dat", the sticker picture; the index is
// the sticker id.
extern const std::string (&g_astrStickerFiles)[STICKER_COUNT];
// Same index rule: "\data2\bCCSS.dat", the sheet slot picture (4 cells of 60 x 60 side by side).
extern const std::string (&g_astrSheetFiles)[STICKER_COUNT];
// The book screen's command buttons in command order, quit (1001) to next page (1008).
extern const std::string (&g_astrCommandButtonFiles)[COMMAND_BUTTON_COUNT];
// Entry k: the tab of category k + 1, "\data2\b0004.dat" to "\data2\b0011.dat".
extern const std::string (&g_astrCategoryTabFiles)[CATEGORY_TAB_COUNT];
// Entry i: the background of scene i.
extern const std::string (&g_astrBackgroundFiles)[SCENE_COUNT];
// Entry i: the save file of scene i (not a data file: never checked, may be absent).
extern const std::string g_astrSaveFiles[SCENE_COUNT];
// Beside each page file: the page as it was before its last clear, in the page file's format.
extern const std::string g_astrClearedFiles[SCENE_COUNT];

// The single pictures.
extern const std::string g_strStartButtonFile;     // "\data2\b0013.dat", 2 cells of 124 x 50
extern const std::string g_strPageLabelFile;       // "\data2\b0017.dat", 26 cells of 196 x 40
extern const std::string g_strTitlePictureFile;    // "\data2\m0005.dat", 460 x 468
extern const std::string g_strTitlePatternFile;    // "\data2\m0001.dat", 460 x 468
extern const std::string g_strTopBottomBandsFile;  // "\data2\m0006.dat", 2 cells of 1024 x 90
extern const std::string g_strLeftRightBandsFile;  // "\data2\m0003.dat", 2 cells of 90 x 588
extern const std::string g_strCornersFile;         // "\data2\m0002.dat", frame grid of 1 x 4

// One step of the check: tests whether files can be opened, remembering the last path tried.
class CFileCheck {
 public:
  virtual ~CFileCheck() {}
  virtual bool AllFound() = 0;
  // m_strPath as C text.
  virtual const char* GetPathText() { return m_strPath.c_str(); }
  virtual std::string GetPath() { return m_strPath; }
  // Opens m_strPath for binary reading and closes it at once; true when that worked.
  bool CheckOne();

 protected:
  explicit CFileCheck(const std::string& directory) : m_strDirectory(directory), m_nState(0) {}
  std::string m_strDirectory;
  std::string m_strPath;
  int m_nState;  // 0 not yet checked, 1 missing, 2 found
};

// Checks names in table order, stopping at the first that cannot be opened.
class CFileListCheck : public CFileCheck {
 public:
  CFileListCheck(const std::string& directory, const std::string* names, int count);
  bool AllFound() override { return m_nState == 2; }
};

class CSingleFileCheck : public CFileCheck {
 public:
  CSingleFileCheck(const std::string& directory, const std::string& name);
  bool AllFound() override { return m_nState == 2; }
};

class CCheckFile {
 public:
  CCheckFile() : m_bFileMissing(0) {}
  virtual ~CCheckFile() {}
  // Checks every data file in the fixed order, stopping at the first missing one.
  void CheckMissingFiles(const std::string& startDirectory);
  int IsFileMissing() const { return m_bFileMissing; }
  // Full path of the first missing file; empty when none is missing.
  const std::string& GetMissingFile() const { return m_strMissingFile; }

 private:
  int m_bFileMissing;
  std::string m_strMissingFile;
};
