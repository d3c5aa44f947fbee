// CFileServices: what the shell asks of the start directory, the save folder, the data files'
// check and the options file.
// One role of CShellServices (shell/ShellServices.h); the program's implementation forwards
// to the real objects, tests plug in a recorder. The interface owns nothing.
#pragma once

#include <string>

#include "base/Platform.h"

class CFileServices {
 public:
  virtual ~CFileServices() {}

  virtual void SetStartDirectory() = 0;
  virtual void CreateSaveDirectory() = 0;
  virtual std::string GetStartDirectory() = 0;
  // Starts the data file check on a thread of its own, so that this one can work meanwhile.
  virtual void BeginDataFileCheck(const std::string& startDirectory) = 0;
  // Full path of the first missing data file, or empty when every file is there: the begun
  // check's answer once it has ended, or a check made now.
  virtual std::string FindMissingDataFile(const std::string& startDirectory) = 0;
  // Whether the start directory's path is too long for its files to be used (the missing data
  // file, when there is one, names the path that failed).
  virtual bool StartDirectoryTooLong(const std::string& missingFile) = 0;
  virtual void LoadOptions(const std::string& startDirectory) = 0;
  // The one-time hint flag of a mode command (IDM_FLIP, IDM_REMOVE).
  virtual int& HintFlag(int commandId) = 0;
  virtual void SaveOptions() = 0;
};
