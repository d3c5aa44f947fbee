// Windows file objects: CreateFileW, and a read-only mapping of the whole file for reading.
#include "files/FileManager.h"

#include "base/WidePath.h"

// A failure after the file has opened returns 0 but leaves what was acquired in its owners, so
// Close or the destructor still has to release it. Read the last-error code before calling Close,
// which overwrites it.
INT_PTR CMappedFile::OpenForRead(const std::string& name) {
  std::string path;
  MakeFullPath(path, name);
  m_hFile.reset(CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!m_hFile.valid()) return 0;
  const DWORD size = GetFileSize(m_hFile.get(), nullptr);
  if (size == INVALID_FILE_SIZE) return 0;
  m_nSize = static_cast<int>(size);
  m_nPosition = 0;
  if (m_bMapForRead) {
    // An empty file cannot be mapped; it opens with nothing to read.
    if (m_nSize > 0) {
      // Zero sizes here and in MapViewOfFile take in the whole file at its present length.
      m_hMapping.reset(CreateFileMappingA(m_hFile.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
      if (!m_hMapping.valid()) return 0;
      m_pMappedView.reset(MapViewOfFile(m_hMapping.get(), FILE_MAP_READ, 0, 0, 0));
      if (!m_pMappedView) return 0;
    }
  } else {
    // Borrowed from m_hFile and not closed separately. Having it set is what sends Read to
    // ReadUnmapped; a mapped object leaves it invalid, so Write refuses it.
    m_hIo = m_hFile.get();
  }
  return reinterpret_cast<INT_PTR>(m_hFile.get());
}

INT_PTR CMappedFile::OpenForWrite(const std::string& name) {
  std::string path;
  MakeFullPath(path, name);
  m_hFile.reset(CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!m_hFile.valid()) return 0;
  m_hIo = m_hFile.get();
  m_nPosition = 0;
  return reinterpret_cast<INT_PTR>(m_hFile.get());
}

bool CMappedFile::Close() {
  bool ok = true;
  DWORD error = ERROR_SUCCESS;
  // Only the first failure's code is kept, fetched before the next release can overwrite it.
  auto fail = [&]() {
    if (ok) error = GetLastError();
    ok = false;
  };
  // The view before the mapping before the file; each owner lets go whether or not that works.
  m_hIo = INVALID_HANDLE_VALUE;
  if (!m_pMappedView.unmap()) fail();
  if (!m_hMapping.close()) fail();
  if (!m_hFile.close()) fail();
  if (ok) ForgetHandles();
  SetLastError(error);
  return ok;
}

bool CMappedFile::ReadUnmapped(void* buffer, int& count) {
  // Seek changes only m_nPosition, so the file pointer is brought into line before each transfer.
  if (SetFilePointer(m_hIo, m_nPosition, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
    count = 0;
    return false;
  }
  DWORD done = 0;
  const bool ok = ReadFile(m_hIo, buffer, static_cast<DWORD>(count), &done, nullptr) != 0;
  count = static_cast<int>(done);
  // A failed read still reports its bytes through count but does not move the position.
  if (ok && count > 0) m_nPosition += count;
  return ok;
}

// bytesWritten is set only on success; on failure the caller's value stays as it was.
bool CMappedFile::Write(const void* buffer, int count, int* bytesWritten) {
  if (m_hIo == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  if (SetFilePointer(m_hIo, m_nPosition, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
    return false;
  DWORD done = 0;
  if (!WriteFile(m_hIo, buffer, static_cast<DWORD>(count), &done, nullptr)) return false;
  if (done > 0) m_nPosition += static_cast<int>(done);
  if (bytesWritten) *bytesWritten = static_cast<int>(done);
  return true;
}
