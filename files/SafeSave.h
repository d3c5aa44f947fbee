// CSafeSave: replaces a file only once its new contents are complete on disk.
//
// The new contents are written to a temporary file beside the target. Commit checks that the
// temporary file has the size that was written, flushes it to the disk, closes it and only then
// moves it over the target in one step; if anything fails the target stays as it was. The
// temporary file is removed unless the commit succeeded, also when the writer threw.
// Nothing may hold the target open while it is replaced.
#pragma once

#include <string>

class CSafeSave {
 public:
  explicit CSafeSave(const std::string& path);
  ~CSafeSave();
  CSafeSave(const CSafeSave&) = delete;
  CSafeSave& operator=(const CSafeSave&) = delete;

  // Where the writer puts the new contents: the target's path with ".tmp" appended.
  const std::string& GetTempFilePath() const { return m_strTempPath; }
  // The writer has closed the temporary file, having written expectedSize bytes.
  bool Commit(long long expectedSize);

 private:
  // Platform parts (SafeSave_win.cpp, SafeSave_posix.cpp).
  static bool SyncFile(const std::string& path, long long expectedSize);
  static bool MoveOver(const std::string& from, const std::string& to);
  static void DiscardFile(const std::string& path);

  std::string m_strPath;
  std::string m_strTempPath;
  bool m_bCommitted;
};
