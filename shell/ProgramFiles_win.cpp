// The program's files: the start directory, the save folder, the data files' check and the
// options file.
#include "shell/ProgramRoles.h"

#include <string>

#include "files/DataFileCheck.h"
#include "files/Initialization.h"
#include "files/SaveLocation.h"
#include "files/StartDirectory.h"
#include "resources/Assets.h"
#include "shell/AppGlobals.h"

namespace {

class CProgramFiles : public CFileServices {
 public:
  // The leading :: is needed here and in StartDirectoryTooLong: without it the name would find
  // this method, which would call itself until the stack ran out.
  void SetStartDirectory() override { ::SetStartDirectory(); }
  void CreateSaveDirectory() override {
    const std::string start = GetStartDirectory();
    g_SaveLocation.Begin(start, UserFolderFor(start));
  }
  std::string GetStartDirectory() override {
    std::string start;
    MakeFullPath(start, "");
    return start;
  }
  void BeginDataFileCheck(const std::string& startDirectory) override {
    // The check is started here and its answer fetched later by FindMissingDataFile. Both calls
    // must reach the same m_Check, which lasts because the role is a static object.
    m_Check.Begin(startDirectory);
  }
  std::string FindMissingDataFile(const std::string& startDirectory) override {
    return m_Check.FindMissing(startDirectory);
  }
  bool StartDirectoryTooLong(const std::string& missingFile) override {
    return ::StartDirectoryTooLong(missingFile);
  }
  void LoadOptions(const std::string& startDirectory) override {
    CInitialization options(startDirectory);
  }
  int& HintFlag(int commandId) override {
    // IDM_FLIP gets the flip hint's flag; every other id falls to the remove hint's. The reference
    // is to the global itself, so a caller's assignment changes it directly.
    return commandId == IDM_FLIP ? g_nShowFlipHint : g_nShowRemoveHint;
  }
  void SaveOptions() override {
    CInitialization options;
    options.Save();
  }

 private:
  CDataFileCheck m_Check;
};

}  // namespace

CFileServices& ProgramFiles() {
  static CProgramFiles role;
  return role;
}
