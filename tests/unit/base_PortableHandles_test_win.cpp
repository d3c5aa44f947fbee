// On Windows the handle is a kernel object's and the view one of MapViewOfFile.
#include <string>

#include "base/PortableHandles.h"
#include "base/WidePath.h"

// Gives the handle tests real kernel objects and asks the system, not the owners, whether they
// still exist. The file gets its length on opening, since the mapping takes its size from it.
HANDLE OpenProbeFile(const std::string& path, size_t size) {
  const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return file;
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  // SetEndOfFile sets the length at the file pointer, so the pointer moves first.
  SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  return file;
}

bool IsOpenFile(HANDLE file) {
  DWORD flags = 0;
  return GetHandleInformation(file, &flags) != 0;
}

const void* MapProbeFile(HANDLE file, size_t, CKernelHandle& mapping) {
  mapping.reset(CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!mapping.valid()) return nullptr;
  return MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
}

bool IsMappedView(const void* view) {
  MEMORY_BASIC_INFORMATION info{};
  // VirtualQuery also succeeds on free addresses, so only state and type tell a live view.
  return VirtualQuery(view, &info, sizeof info) == sizeof info && info.State == MEM_COMMIT &&
         info.Type == MEM_MAPPED;
}
