// Native stand-ins for the kernel32 directory calls, with Windows' results and error codes.
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "base/NativePath.h"
#include "base/Platform.h"

DWORD Win32ErrorFromErrno(int err) {
  switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    // Several errnos share one Windows code, so the mapping cannot be reversed; a directory opened
    // as a file counts as denied access, as on Windows.
    case EISDIR:
    case EROFS:
    case EBADF: return ERROR_ACCESS_DENIED;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EIO: return ERROR_READ_FAULT;
    default: return ERROR_INVALID_FUNCTION;
  }
}

DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
  std::string dir;
  // ERANGE means the buffer was too small, so the size doubles (256, 512, ...); another errno ends
  // the call with 0.
  for (size_t size = 256;; size *= 2) {
    std::string buf(size, '\0');
    if (getcwd(&buf[0], size)) {
      // Going through c_str drops the zeros that pad buf to its full size, which would otherwise
      // count in dir.size().
      dir = buf.c_str();
      break;
    }
    if (errno != ERANGE) {
      SetLastError(Win32ErrorFromErrno(errno));
      return 0;
    }
  }
  // The size asked for counts the terminating zero, the size returned on success does not: for
  // "/tmp" a buffer of 4 stays untouched and yields 5, while a buffer of 5 is filled and yields 4.
  const DWORD needed = static_cast<DWORD>(dir.size() + 1);
  if (!lpBuffer || nBufferLength < needed) return needed;
  dir.copy(lpBuffer, dir.size());
  lpBuffer[dir.size()] = '\0';
  return needed - 1;
}

BOOL SetCurrentDirectoryA(LPCSTR lpPathName) {
  if (chdir(NativePath(lpPathName).c_str()) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR lpFileName) {
  struct stat st;
  if (stat(NativePath(lpFileName).c_str(), &st) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  // Read-only here means that this process may not write the file, as access judges it for the
  // real user, not that an attribute is set on the file.
  return access(NativePath(lpFileName).c_str(), W_OK) == 0 ? FILE_ATTRIBUTE_NORMAL
                                                           : FILE_ATTRIBUTE_READONLY;
}

BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  const std::string path = NativePath(lpPathName);
  // The umask narrows the 0777. An existing name of either kind, file or directory, fails with
  // ERROR_ALREADY_EXISTS.
  if (mkdir(path.c_str(), 0777) != 0) {
    int err = errno;
    // CreateDirectory reports a missing parent as a missing path.
    SetLastError(err == ENOENT ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(err));
    return FALSE;
  }
  return TRUE;
}
