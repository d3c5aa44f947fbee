// CSafeSave: replaces a file only once its new contents are complete on disk.
//
// The new contents are written to a temporary file beside the target. Commit checks that the
// temporary file has the size that was written, flushes it to the disk, closes it and only then
// moves it over the target in one step; if anything fails the target stays as it was. The
// temporary file is removed unless the commit succeeded, also when the writer threw.
// Nothing may hold the target open while it is replaced.
//
// A file that must not be written over (one the program could not read whole) is first moved
// aside to a free name beside it, which keeps its bytes and never replaces another file.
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

  // Moves the file at path to path + suffix, or, when that name is taken, to path + suffix + n
  // for the first free n from 2 on; the name it got in movedTo. False when it could not be
  // moved (also when it is not there): it stays where it was.
  static bool MoveAside(const std::string& path, const std::string& suffix, std::string& movedTo);

 private:
  // Platform parts (SafeSave_win.cpp, SafeSave_posix.cpp).
  static bool SyncFile(const std::string& path, long long expectedSize);
  static bool MoveOver(const std::string& from, const std::string& to);
  static void DiscardFile(const std::string& path);
  // A move that fails rather than replace a file that has the new name.
  static bool MoveNoReplace(const std::string& from, const std::string& to);

  std::string m_strPath;
  std::string m_strTempPath;
  bool m_bCommitted;
};
