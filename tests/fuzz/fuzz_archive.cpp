// Feeds arbitrary bytes to the archive reader as the options and scene readers use it: texts and
// integers until the data runs out. A length prefix must never size an allocation beyond the file.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "files/Archive.h"

namespace {

std::string ScratchPath() {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/vellora_fuzz_archive_" + std::to_string(getpid()) + ".bin";
}

void RemoveScratch() { unlink(ScratchPath().c_str()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = ScratchPath();
  static bool ready = false;
  if (!ready) {
    atexit(RemoveScratch);
    ready = true;
  }
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);
  try {
    CInArchive in(path);
    for (int i = 0; i < 64; ++i) {
      const std::string text = in.ReadString();
      if (text.size() > size + 1) __builtin_trap();
      in.ReadInt();
    }
  } catch (...) {
  }
  return 0;
}
