// Feeds arbitrary bytes to the options file reader as the program starts it: the loading
// constructor reads "options2.dta" from a start directory of its own. Whatever the bytes, it
// either keeps the file as it was or replaces it with a whole options file holding the flags now
// in memory; and a second start reads the same flags back and leaves the file alone.
#include <fcntl.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/Initialization.h"
#include "tests/support/CoreTestFiles.h"

namespace {

std::string ScratchDir() {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/vellora_fuzz_options_" + std::to_string(getpid());
}

std::string FilePath() { return ScratchDir() + "/options2.dta"; }

void RemoveScratch() {
  unlink(FilePath().c_str());
  rmdir(ScratchDir().c_str());
}

struct Flags {
  int flip, remove, sticker, move;
  bool operator==(const Flags& o) const {
    return flip == o.flip && remove == o.remove && sticker == o.sticker && move == o.move;
  }
};

Flags Current() {
  return {g_nShowFlipHint, g_nShowRemoveHint, g_nShowNewStickerHint, g_nShowMoveHint};
}

// Plain system calls: reading through a stream iterator took more of the run than the reader.
void WriteAll(const std::string& path, const coretest::Bytes& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) __builtin_trap();
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) __builtin_trap();
  close(fd);
}

coretest::Bytes ReadAll(const std::string& path) {
  coretest::Bytes bytes;
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  unsigned char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  close(fd);
  return bytes;
}

// What Save writes for the flags.
coretest::Bytes OptionsFile(const Flags& f) {
  coretest::Bytes b = {8, 0, 0, 0, 'S', 'T', 'K', 'R', 'O', 'P', 'T', 'N', 0, 2, 0, 0};
  for (int v : {f.flip, f.remove, f.sticker, f.move}) coretest::AppendInt(b, v);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = ScratchDir();
  static const std::string path = FilePath();
  static bool ready = false;
  if (!ready) {
    mkdir(dir.c_str(), 0755);
    atexit(RemoveScratch);
    ready = true;
  }
  const coretest::Bytes input(data, data + size);
  WriteAll(path, input);

  { CInitialization first(dir); }
  const Flags loaded = Current();
  const coretest::Bytes after = ReadAll(path);
  if (after != input && after != OptionsFile(loaded)) __builtin_trap();

  { CInitialization second(dir); }
  if (!(Current() == loaded)) __builtin_trap();
  if (ReadAll(path) != after) __builtin_trap();
  return 0;
}
