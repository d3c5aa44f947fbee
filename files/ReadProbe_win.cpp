#include "files/ReadProbe.h"

#include <windows.h>

#include "base/WidePath.h"

bool CanOpenForReading(const std::string& path) {
  // As the C runtime opens a file for "rb": read access, others may read and write. A
  // directory refuses this open, as it refuses the stream's.
  HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}
