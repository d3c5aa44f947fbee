#include <windows.h>

#include <string>

#include "base/WidePath.h"
#include "files/SaveLocation.h"

std::string UserFolderFor(const std::string& startDirectory) {
  // The variable, rather than the shell's folder call: shell32 would cost the start-up a library.
  wchar_t buffer[MAX_PATH * 2];
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, MAX_PATH * 2);
  if (length == 0 || length >= MAX_PATH * 2) return std::string();
  std::string folder = Utf8FromWide(std::wstring(buffer, length));
  if (folder.back() != '\\') folder += '\\';
  return folder + AlbumFolderName(startDirectory);
}
