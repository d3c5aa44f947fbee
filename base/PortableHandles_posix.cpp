// The native build keeps a file descriptor in the handle and maps files with mmap.
#include <stdint.h>
#include <sys/mman.h>
#include <unistd.h>

#include "base/PortableHandles.h"

bool ReleaseKernelHandle(HANDLE handle) {
  return close(static_cast<int>(reinterpret_cast<intptr_t>(handle))) == 0;
}

bool ReleaseMappedView(const void* view, size_t size) {
  return munmap(const_cast<void*>(view), size) == 0;
}

void ReleaseGdiObject(void*) {}
