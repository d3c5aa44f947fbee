#include "base/FileCalls.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "base/NativePath.h"
#include "base/WidePath.h"

DWORD PathAttributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }

bool CreateOneDirectory(const std::string& path) {
  return CreateDirectoryA(path.c_str(), nullptr) != 0;
}

FILE* OpenCFile(const std::string& path, const char* mode) {
  return fopen(NativePath(path).c_str(), mode);
}

bool OpenStreamBuffer(std::filebuf& buffer, const std::string& path, std::ios::openmode mode) {
  return buffer.open(NativePath(path), mode) != nullptr;
}

std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return std::string();
    // readlink cuts a long target without an error and adds no terminating zero, so a full buffer
    // may hold a partial path: 4096 bytes returned means another try with 8192.
    if (size_t(length) < buffer.size())
      return FolderOfFile(std::string(buffer.data(), size_t(length)));
    buffer.resize(buffer.size() * 2);
  }
}

bool NewFileIsTooLong(const std::string& path) {
  const std::string native = NativePath(path);
  // O_EXCL refuses an existing file, so the unlink below removes just the file made here.
  const int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    close(fd);
    unlink(native.c_str());
    return false;
  }
  return errno == ENAMETOOLONG;
}

bool PathIsTooLong(const std::string& path) {
  if (PathAttributes(path) != INVALID_FILE_ATTRIBUTES) return false;
  return GetLastError() == ERROR_FILENAME_EXCED_RANGE;
}
