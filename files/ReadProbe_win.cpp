#include "files/ReadProbe.h"

#include <windows.h>

#include "base/PortableHandles.h"
#include "base/WidePath.h"

bool CanOpenForReading(const std::string& path) {
  // As the C runtime opens a file for "rb": read access, others may read and write. A
  // directory refuses this open, as it refuses the stream's.
  const CKernelHandle file(CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.valid();
}
