/*
 * Reads a whole file into one buffer, sized once from the file's length and filled in a loop. Only
 * a failed open returns false.
 */
#include "audio/MidiFile.h"

#include <new>

#include "base/ScopedHandles.h"
#include "base/WidePath.h"

bool ReadMidiFileBytes(const char* fileName, std::unique_ptr<BYTE[]>& bytes, size_t& size) {
  CKernelHandle file(CreateFileW(WidePath(fileName ? fileName : "").c_str(), GENERIC_READ,
                                 FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                 nullptr));
  if (!file.valid()) return false;
  size = 0;
  const DWORD expected = GetFileSize(file.get(), nullptr);
  if (expected == INVALID_FILE_SIZE) return true;  // nothing readable: the parse reports it
  // An empty file still gets a one-byte buffer, with size left at 0.
  bytes.reset(new (std::nothrow) BYTE[expected ? expected : 1]);
  if (!bytes) return true;
  while (size < expected) {
    DWORD got = 0;
    // ReadFile succeeds with 0 bytes at end of file, so a file that shrank would otherwise loop
    // forever.
    if (!ReadFile(file.get(), bytes.get() + size, DWORD(expected - size), &got, nullptr) ||
        got == 0)
      break;
    size += got;
  }
  return true;
}
