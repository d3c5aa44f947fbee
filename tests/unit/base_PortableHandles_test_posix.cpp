// Natively the handle carries a descriptor and the view is an mmap.
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "base/PortableHandles.h"

HANDLE OpenProbeFile(const std::string& path, size_t size) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) return INVALID_HANDLE_VALUE;
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd));
}

bool IsOpenFile(HANDLE file) {
  return fcntl(static_cast<int>(reinterpret_cast<intptr_t>(file)), F_GETFD) != -1;
}

const void* MapProbeFile(HANDLE file, size_t size, CKernelHandle&) {
  void* view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE,
                    static_cast<int>(reinterpret_cast<intptr_t>(file)), 0);
  return view == MAP_FAILED ? nullptr : view;
}

bool IsMappedView(const void* view) {
  // msync refuses with ENOMEM a range with no mapping behind it.
  return msync(const_cast<void*>(view), 1, MS_ASYNC) == 0;
}
