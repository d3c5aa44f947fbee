/*
 * Fills the stamp from one stat call, with times counted from the Unix epoch.
 */
#include "files/FileStamp.h"

#include <sys/stat.h>
#include <time.h>

#include "base/NativePath.h"

namespace {

long long Ticks(const struct timespec& time) {
  // 2 s and 500 ns give 20000005 ticks.
  return static_cast<long long>(time.tv_sec) * CFileStamp::kTicksPerSecond + time.tv_nsec / 100;
}

}  // namespace

bool CFileStamp::Read(const std::string& path) {
  struct timespec now;
  // Read before stat, so a write in between cannot look older than the stamp.
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  struct stat st;
  if (stat(NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  m_nSize = static_cast<long long>(st.st_size);
  m_nWritten = Ticks(st.st_mtim);
  m_nIdentity[0] = static_cast<long long>(st.st_dev);
  m_nIdentity[1] = static_cast<long long>(st.st_ino);
  m_nIdentity[2] = Ticks(st.st_ctim);
  m_nTakenAt = Ticks(now);
  return true;
}
