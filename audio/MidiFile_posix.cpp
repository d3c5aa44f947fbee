/*
 * Reads a whole file through stdio in 64 KB chunks, then copies it into the caller's buffer.
 */
#include "audio/MidiFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/NativePath.h"

bool ReadMidiFileBytes(const char* fileName, std::unique_ptr<BYTE[]>& bytes, size_t& size) {
  FILE* file = fopen(NativePath(fileName).c_str(), "rb");
  if (!file) return false;
  // A directory opens as a stream here but not on Windows.
  struct stat st;
  if (fstat(fileno(file), &st) != 0 || S_ISDIR(st.st_mode)) {
    fclose(file);
    return false;
  }
  std::vector<BYTE> all;
  BYTE chunk[65536];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) all.insert(all.end(), chunk, chunk + got);
  fclose(file);
  size = all.size();
  // An empty file still gets a one-byte buffer, so bytes is non-null while size is 0.
  bytes.reset(new BYTE[size ? size : 1]);
  if (size) std::copy(all.begin(), all.end(), bytes.get());
  return true;
}
