// CFileStamp: what the file system tells of a file without reading it (its size, when it was
// last written, when anything about it last changed, and which file it is), so that a picture
// decoded from it can be kept until the file changes.
//
// Two stamps of the same path are equal while the file was not written, replaced or removed in
// between, as far as its times can tell. Times have a coarse grain (a clock tick, two seconds
// on FAT), so a write in the same grain as an earlier one may leave the time unchanged: a stamp
// is only trusted once the file's last write lies well before the moment the stamp was taken
// (IsSettled), which any later write then cannot match.
#pragma once

#include <string>

class CFileStamp {
 public:
  CFileStamp();
  // Reads the stamp of the file at the full path; false (and an empty stamp) for a file that
  // is not there or no plain file.
  bool Take(const std::string& path);
  // The last write lies more than kSettledSeconds before the stamp was taken.
  bool IsSettled() const;
  bool operator==(const CFileStamp& other) const;
  bool operator!=(const CFileStamp& other) const { return !(*this == other); }

  static constexpr long long kSettledSeconds = 3;
  static constexpr long long kTicksPerSecond = 10000000;

 private:
  // Platform part (FileStamp_win.cpp, FileStamp_posix.cpp): fills the fields below, times in
  // 100 ns ticks since an epoch of the platform's.
  bool Read(const std::string& path);

  bool m_bValid;
  long long m_nSize;
  long long m_nWritten;
  // Which file it is and when anything about it last changed, as far as a look by name tells:
  // the creation time on Windows (Wine gives the last write time there); device, inode and
  // ctime natively, which also tell a file whose times were set back.
  long long m_nIdentity[3];
  long long m_nTakenAt;
};
