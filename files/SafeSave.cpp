#include "files/SafeSave.h"

CSafeSave::CSafeSave(const std::string& path)
    : m_strPath(path), m_strTempPath(path + ".tmp"), m_bCommitted(false) {}

CSafeSave::~CSafeSave() {
  if (!m_bCommitted) DiscardFile(m_strTempPath);
}

bool CSafeSave::Commit(long long expectedSize) {
  if (m_bCommitted) return true;
  // A short file means a write was lost when the stream was closed: keep the old one.
  if (!SyncFile(m_strTempPath, expectedSize)) return false;
  if (!MoveOver(m_strTempPath, m_strPath)) return false;
  m_bCommitted = true;
  return true;
}
