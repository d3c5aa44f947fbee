#include "audio/MidiFile.h"

#include <algorithm>
#include <cstdio>
#include <vector>

bool ReadMidiFileBytes(const char* fileName, std::unique_ptr<BYTE[]>& bytes, size_t& size) {
  FILE* file = fopen(NativePath(fileName).c_str(), "rb");
  if (!file) return false;
  std::vector<BYTE> all;
  BYTE chunk[65536];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) all.insert(all.end(), chunk, chunk + got);
  fclose(file);
  size = all.size();
  bytes.reset(new BYTE[size ? size : 1]);
  if (size) std::copy(all.begin(), all.end(), bytes.get());
  return true;
}
