#include "files/SafeSave.h"

#include "files/StartDirectory.h"

namespace {

// Names tried for a file moved aside before MoveAside gives up.
constexpr int MOVE_ASIDE_NAMES = 1000;

}  // namespace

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

bool CSafeSave::MoveAside(const std::string& path, const std::string& suffix,
                          std::string& movedTo) {
  if (!PathExists(path)) return false;
  for (int n = 1; n <= MOVE_ASIDE_NAMES; ++n) {
    const std::string name = path + suffix + (n == 1 ? std::string() : std::to_string(n));
    if (PathExists(name)) continue;
    if (MoveNoReplace(path, name)) {
      movedTo = name;
      return true;
    }
    // Only a name taken meanwhile is worth another try.
    if (!PathExists(name)) return false;
  }
  return false;
}
