#include "files/SafeSave.h"

#include "base/Platform.h"
#include "base/ScopedHandles.h"
#include "base/WidePath.h"

bool CSafeSave::SyncFile(const std::string& path, long long expectedSize) {
  CKernelHandle file(CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  LARGE_INTEGER size;
  bool ok = GetFileSizeEx(file.get(), &size) && size.QuadPart == expectedSize;
  ok = ok && FlushFileBuffers(file.get());
  // Closed before the move: the move fails while any handle to the file is open.
  if (!file.close()) ok = false;
  return ok;
}

bool CSafeSave::MoveOver(const std::string& from, const std::string& to) {
  return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void CSafeSave::DiscardFile(const std::string& path) { DeleteFileW(WidePath(path).c_str()); }

bool CSafeSave::MoveNoReplace(const std::string& from, const std::string& to) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails on a name that is taken.
  return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}
