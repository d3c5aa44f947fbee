#include "files/Archive.h"

#include <stdexcept>

#include "base/FileCalls.h"
#include "base/NativePath.h"

const char* const ARCHIVE_OPEN_FAILED = "couldn't open file";
const char* const ARCHIVE_WRITE_FAILED = "file write failed";
const char* const ARCHIVE_READ_FAILED = "file read failed";
const char* const ARCHIVE_UNEXPECTED_EOF = "unexpected end of file";

COutArchive::COutArchive(const std::string& path) {
  if (!OpenStreamBuffer(*m_stream.rdbuf(), path,
                        std::ios::out | std::ios::binary | std::ios::trunc))
    throw ARCHIVE_OPEN_FAILED;
}

void COutArchive::WriteInt(int value) {
  const unsigned int u = static_cast<unsigned int>(value);
  const char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                         static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
  m_stream.write(bytes, 4);
  if (m_stream.bad()) throw ARCHIVE_WRITE_FAILED;
}

void COutArchive::WriteString(const std::string& text) {
  WriteInt(static_cast<int>(text.size()));
  m_stream.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (m_stream.bad()) throw ARCHIVE_WRITE_FAILED;
}

CInArchive::CInArchive(const std::string& path) {
  // A directory is no file to read, whichever library would open it.
  if (StreamOpensDirectory(path)) throw ARCHIVE_OPEN_FAILED;
  if (!OpenStreamBuffer(*m_stream.rdbuf(), path, std::ios::in | std::ios::binary))
    throw ARCHIVE_OPEN_FAILED;
}

long long CInArchive::GetFileSize() {
  if (m_stream.fail()) return -1;
  const std::streampos here = m_stream.tellg();
  if (here == std::streampos(-1)) return -1;
  m_stream.seekg(0, std::ios::end);
  const std::streampos end = m_stream.tellg();
  // A file that cannot seek to its end (a device, a process's memory) must read on as if
  // nobody had asked.
  m_stream.clear();
  m_stream.seekg(here);
  m_stream.clear();
  return end == std::streampos(-1) ? -1 : static_cast<long long>(end);
}

int CInArchive::ReadInt() {
  if (m_stream.eof()) throw ARCHIVE_UNEXPECTED_EOF;
  unsigned char bytes[4] = {0, 0, 0, 0};
  m_stream.read(reinterpret_cast<char*>(bytes), 4);
  if (m_stream.bad()) throw ARCHIVE_READ_FAILED;
  // A short read leaves the missing high bytes 0; the next read reports the end of the file.
  return static_cast<int>(
      static_cast<unsigned int>(bytes[0]) | (static_cast<unsigned int>(bytes[1]) << 8) |
      (static_cast<unsigned int>(bytes[2]) << 16) | (static_cast<unsigned int>(bytes[3]) << 24));
}

std::string CInArchive::ReadString() {
  const int length = ReadInt();
  if (length < 0) throw std::length_error("CInArchive::ReadString: negative text length");

  // The length comes from the file: never allocate more than the file still holds. A text cut
  // short keeps the bytes that are there and one zero byte for the missing rest, so it compares
  // unequal to any text just as the whole zero-padded text would, and the read runs into the
  // end of the file as the full one would.
  unsigned long long left = 0;  // a stream that already ran out holds nothing more
  if (!m_stream.fail()) {
    const std::streampos here = m_stream.tellg();
    m_stream.seekg(0, std::ios::end);
    const std::streampos end = m_stream.tellg();
    m_stream.seekg(here);
    if (here != std::streampos(-1) && end != std::streampos(-1) && end > here)
      left = static_cast<unsigned long long>(end - here);
  }
  size_t count = static_cast<size_t>(length);
  if (count > left) count = static_cast<size_t>(left) + 1;
  std::string text(count, '\0');
  if (count > 0) m_stream.read(&text[0], static_cast<std::streamsize>(count));
  if (m_stream.bad()) throw ARCHIVE_READ_FAILED;
  return text;
}
