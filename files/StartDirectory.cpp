#include "files/StartDirectory.h"

#include "base/FileCalls.h"
#include "diag/Diagnostics.h"
#include "files/DataFiles.h"

std::string g_strStartDirectory;

void SetStartDirectory() {
  g_strStartDirectory = ProgramFolder();
  SetLogDirectory(g_strStartDirectory);
}

void MakeFullPath(std::string& out, const std::string& name) {
  if (g_strStartDirectory.empty()) {
    out = name;
    return;
  }
  out = g_strStartDirectory + name;
}

bool PathExists(const std::string& path) { return PathAttributes(path) != INVALID_FILE_ATTRIBUTES; }

bool DirectoryExists(const std::string& path) {
  const DWORD attributes = PathAttributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool StartDirectoryTooLong(const std::string& missingFile) {
  if (!missingFile.empty() && PathIsTooLong(missingFile)) return true;
  // Every save name has the same length; CSafeSave writes beside it with ".tmp" added.
  std::string longest;
  MakeFullPath(longest, g_astrSaveFiles[0] + ".tmp");
  // No system limits a path shorter than MAX_PATH (its UTF-8 bytes count at least its UTF-16
  // units): only a longer one is worth a file made and removed at every start.
  if (longest.size() < MAX_PATH) return false;
  return NewFileIsTooLong(longest);
}

bool MakeDirectory(const std::string& path) { return CreateOneDirectory(path); }

void CheckForAndCreateDirectory(const std::string& path) {
  if (!DirectoryExists(path)) MakeDirectory(path);
  LogMessage("CFileManager::CheckForAndCreateDirectory %s", path.c_str());
}
