/*
 * Turns names into full paths by prefixing a directory held in a global, and wraps the directory
 * calls. Until SetStartDirectory has run, MakeFullPath returns names unchanged.
 */
#include "files/StartDirectory.h"

#include <vector>

#include "diag/Diagnostics.h"
#include "base/Platform.h"

std::string g_strStartDirectory;

void SetStartDirectory() {
  // The first call tells the length including the terminating zero.
  const DWORD needed = GetCurrentDirectoryA(0, nullptr);
  // If the first call fails, needed is 0 and the one zero byte still gives an empty string.
  std::vector<char> buffer(needed + 1, '\0');
  GetCurrentDirectoryA(needed, buffer.data());
  g_strStartDirectory = buffer.data();
}

void MakeFullPath(std::string& out, const std::string& name) {
  if (g_strStartDirectory.empty()) {
    out = name;
    return;
  }
  out = g_strStartDirectory + name;
}

bool DirectoryExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // This value has all bits set, so the directory test below would accept a missing path.
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool MakeDirectory(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != 0; }

void CheckForAndCreateDirectory(const std::string& path) {
  if (!DirectoryExists(path)) MakeDirectory(path);
  LogMessage("CFileManager::CheckForAndCreateDirectory %s", path.c_str());
}
