#include "files/SafeSave.h"

#include "shell/Platform.h"

bool CSafeSave::SyncFile(const std::string& path, long long expectedSize) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool ok = GetFileSizeEx(h, &size) && size.QuadPart == expectedSize;
  ok = ok && FlushFileBuffers(h);
  // Closed before the move: the move fails while any handle to the file is open.
  if (!CloseHandle(h)) ok = false;
  return ok;
}

bool CSafeSave::MoveOver(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void CSafeSave::DiscardFile(const std::string& path) { DeleteFileA(path.c_str()); }
