#include "files/FileStamp.h"

#include "base/Platform.h"
#include "base/WidePath.h"

namespace {

long long Ticks(const FILETIME& time) {
  ULARGE_INTEGER ticks;
  ticks.LowPart = time.dwLowDateTime;
  ticks.HighPart = time.dwHighDateTime;
  return static_cast<long long>(ticks.QuadPart);
}

}  // namespace

bool CFileStamp::Read(const std::string& path) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // By name, without a handle: under Wine an open, the queries on it and the close cost about
  // a millisecond of server round trips, the attributes by name a few hundredths.
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  m_nSize = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  m_nWritten = Ticks(data.ftLastWriteTime);
  m_nIdentity[0] = Ticks(data.ftCreationTime);
  m_nTakenAt = Ticks(now);
  return true;
}
