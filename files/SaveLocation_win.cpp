#include <windows.h>

#include <string>

#include "files/SaveLocation.h"

std::string UserFolderFor(const std::string& startDirectory) {
  // The variable, rather than the shell's folder call: shell32 would cost the start-up a library.
  wchar_t buffer[MAX_PATH * 2];
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, MAX_PATH * 2);
  if (length == 0 || length >= MAX_PATH * 2) return std::string();
  const int size = WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), nullptr, 0,
                                       nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string folder(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), &folder[0], size, nullptr,
                      nullptr);
  if (folder.back() != '\\') folder += '\\';
  return folder + AlbumFolderName(startDirectory);
}
