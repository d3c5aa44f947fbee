#include "audio/MidiFile.h"

#include <new>

namespace {

// Closes the file on every way out.
class CFileHandle {
 public:
  explicit CFileHandle(HANDLE h) : m_h(h) {}
  ~CFileHandle() {
    if (m_h != INVALID_HANDLE_VALUE) CloseHandle(m_h);
  }
  CFileHandle(const CFileHandle&) = delete;
  CFileHandle& operator=(const CFileHandle&) = delete;
  HANDLE Get() const { return m_h; }

 private:
  HANDLE m_h;
};

}  // namespace

bool ReadMidiFileBytes(const char* fileName, std::unique_ptr<BYTE[]>& bytes, size_t& size) {
  CFileHandle file(CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE) return false;
  size = 0;
  const DWORD expected = GetFileSize(file.Get(), nullptr);
  if (expected == INVALID_FILE_SIZE) return true;  // nothing readable: the parse reports it
  bytes.reset(new (std::nothrow) BYTE[expected ? expected : 1]);
  if (!bytes) return true;
  while (size < expected) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), bytes.get() + size, DWORD(expected - size), &got, nullptr) || got == 0)
      break;
    size += got;
  }
  return true;
}
