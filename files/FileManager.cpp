// The parts of CMappedFile that are the same on both builds: reading from the view and seeking.
#include "files/FileManager.h"

#include <string.h>

CMappedFile::CMappedFile(bool bMapForRead)
    : m_hIo(INVALID_HANDLE_VALUE), m_nSize(0), m_nPosition(0), m_bMapForRead(bMapForRead) {}

// Users close explicitly and see the result; this only keeps a forgotten or failed Close from
// leaving the file open, without touching the caller's last-error code.
CMappedFile::~CMappedFile() {
  if (!m_hFile.valid()) return;
  const DWORD error = GetLastError();
  Close();
  SetLastError(error);
}

void CMappedFile::ForgetHandles() {
  m_hIo = INVALID_HANDLE_VALUE;
  m_nSize = 0;
  m_nPosition = 0;
}

bool CMappedFile::Read(void* buffer, int count, int* bytesRead) {
  bool ok = true;
  if (m_pMappedView) {
    const int remaining = m_nSize - m_nPosition;
    if (count > remaining) {
      // Deliver what is there, but say that the request could not be met.
      count = remaining;
      SetLastError(ERROR_INVALID_PARAMETER);
      ok = false;
    }
    if (count > 0) {
      memcpy(buffer, View() + m_nPosition, static_cast<size_t>(count));
      m_nPosition += count;
    }
  } else if (m_hIo == INVALID_HANDLE_VALUE || m_nPosition == m_nSize) {
    count = 0;
    ok = false;
  } else {
    ok = ReadUnmapped(buffer, count);
  }
  if (bytesRead) *bytesRead = count;
  return ok;
}

bool CMappedFile::Seek(int offset, int origin) {
  long long target;
  switch (origin) {
    case 0: target = offset; break;
    case 1: target = static_cast<long long>(m_nPosition) + offset; break;
    case 2: target = static_cast<long long>(m_nSize) - offset; break;
    default: return false;
  }
  bool ok = true;
  if (target < 0 || target > m_nSize) {
    target = target < 0 ? 0 : m_nSize;
    SetLastError(ERROR_INVALID_PARAMETER);
    ok = false;
  }
  m_nPosition = static_cast<int>(target);
  return ok;
}
