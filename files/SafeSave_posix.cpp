#include "files/SafeSave.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/NativePath.h"
#include "base/Platform.h"

namespace {

// The directory entry of a rename is only durable once its directory is synced.
void SyncDirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string dir =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool CSafeSave::SyncFile(const std::string& path, long long expectedSize) {
  // Without O_CREAT a missing file fails here instead of passing as a new, empty one.
  const int fd = open(NativePath(path).c_str(), O_WRONLY);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == expectedSize;
  ok = ok && fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  return ok;
}

bool CSafeSave::MoveOver(const std::string& from, const std::string& to) {
  const std::string target = NativePath(to);
  if (rename(NativePath(from).c_str(), target.c_str()) != 0) return false;
  // The rename has already happened, so a failed directory sync does not change the result.
  SyncDirectoryOf(target);
  return true;
}

void CSafeSave::DiscardFile(const std::string& path) { unlink(NativePath(path).c_str()); }

bool CSafeSave::MoveNoReplace(const std::string& from, const std::string& to) {
  const std::string source = NativePath(from);
  const std::string target = NativePath(to);
  // A link fails on a name that is taken, where rename would replace it; the file has both
  // names for a moment and never none.
  if (link(source.c_str(), target.c_str()) != 0) return false;
  if (unlink(source.c_str()) != 0) {
    unlink(target.c_str());
    return false;
  }
  SyncDirectoryOf(target);
  return true;
}
