// Native file objects: open(2) and mmap(2) behind the same interface, with the results and the
// Windows error codes the Windows build gives. A descriptor is kept in the handle fields; a
// mapping has no handle of its own here, so m_hMapping stays empty.
#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/NativePath.h"
#include "files/FileManager.h"

namespace {

HANDLE ToHandle(int fd) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd)); }
int ToFd(HANDLE handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)); }

// Descriptor 0 would read as a failed open; keep files above the standard streams.
int RaiseFd(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int raised = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  const int err = errno;
  close(fd);
  errno = err;
  return raised;
}

// CreateFile names a missing directory on the way differently from a missing file.
DWORD OpenError(int err, const std::string& path) {
  if (err != ENOENT) return Win32ErrorFromErrno(err);
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return ERROR_FILE_NOT_FOUND;
  struct stat st;
  const std::string parent = path.substr(0, slash);
  return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND
                                                               : ERROR_PATH_NOT_FOUND;
}

}  // namespace

INT_PTR CMappedFile::OpenForRead(const std::string& name) {
  std::string full;
  MakeFullPath(full, name);
  const std::string path = NativePath(full);
  int fd = RaiseFd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd < 0) {
    SetLastError(OpenError(errno, path));
    return 0;
  }
  struct stat st;
  // Windows refuses to open a directory as a file.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  m_hFile.reset(ToHandle(fd));
  // Only the low 32 bits, as GetFileSize without its high part gives them.
  m_nSize = static_cast<int>(static_cast<uint32_t>(st.st_size));
  m_nPosition = 0;
  if (m_bMapForRead) {
    if (m_nSize > 0) {
      void* view = mmap(nullptr, static_cast<size_t>(m_nSize), PROT_READ, MAP_PRIVATE, fd, 0);
      if (view == MAP_FAILED) {
        SetLastError(errno == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : Win32ErrorFromErrno(errno));
        return 0;
      }
      m_pMappedView.reset(view, static_cast<size_t>(m_nSize));
    }
  } else {
    m_hIo = m_hFile.get();
  }
  return static_cast<INT_PTR>(fd);
}

INT_PTR CMappedFile::OpenForWrite(const std::string& name) {
  std::string full;
  MakeFullPath(full, name);
  const std::string path = NativePath(full);
  const int fd = RaiseFd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd < 0) {
    SetLastError(OpenError(errno, path));
    return 0;
  }
  m_hFile.reset(ToHandle(fd));
  m_hIo = m_hFile.get();
  m_nPosition = 0;
  return static_cast<INT_PTR>(fd);
}

bool CMappedFile::Close() {
  bool ok = true;
  DWORD error = ERROR_SUCCESS;
  auto fail = [&]() {
    if (ok) error = Win32ErrorFromErrno(errno);
    ok = false;
  };
  m_hIo = INVALID_HANDLE_VALUE;
  if (!m_pMappedView.unmap()) fail();
  if (!m_hFile.close()) fail();
  if (ok) ForgetHandles();
  SetLastError(error);
  return ok;
}

bool CMappedFile::ReadUnmapped(void* buffer, int& count) {
  const int fd = ToFd(m_hIo);
  if (lseek(fd, m_nPosition, SEEK_SET) < 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    count = 0;
    return false;
  }
  // ReadFile gives all it can up to the end of the file; read(2) may stop earlier.
  size_t done = 0;
  const size_t wanted = static_cast<size_t>(static_cast<DWORD>(count));
  while (done < wanted) {
    const ssize_t got = read(fd, static_cast<char*>(buffer) + done, wanted - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      SetLastError(Win32ErrorFromErrno(errno));
      count = static_cast<int>(done);
      if (count > 0) m_nPosition += count;
      return false;
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  count = static_cast<int>(done);
  if (count > 0) m_nPosition += count;
  return true;
}

bool CMappedFile::Write(const void* buffer, int count, int* bytesWritten) {
  if (m_hIo == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  const int fd = ToFd(m_hIo);
  if (lseek(fd, m_nPosition, SEEK_SET) < 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return false;
  }
  size_t done = 0;
  const size_t wanted = static_cast<size_t>(static_cast<DWORD>(count));
  while (done < wanted) {
    const ssize_t put = write(fd, static_cast<const char*>(buffer) + done, wanted - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      SetLastError(Win32ErrorFromErrno(errno));
      return false;
    }
    done += static_cast<size_t>(put);
  }
  if (done > 0) m_nPosition += static_cast<int>(done);
  if (bytesWritten) *bytesWritten = static_cast<int>(done);
  return true;
}
