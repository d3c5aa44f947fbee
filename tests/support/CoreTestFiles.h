// Test helpers for the file layer: a fresh temporary directory per test, whole-file reads and
// writes, and a file object over a byte buffer.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/FileManager.h"
#include "tests/support/TestDir.h"

namespace coretest {

namespace fs = std::filesystem;

typedef std::vector<unsigned char> Bytes;

// A new empty directory, removed with everything in it when the object goes.
using TempDir = vellora_test::CTestDir;

// Makes the directory current for the object's lifetime (the log file and "save2" are relative).
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const fs::path& dir) : m_old(fs::current_path()) {
    fs::current_path(dir);
  }
  ~CurrentDirectory() {
    std::error_code ec;
    fs::current_path(m_old, ec);
  }

 private:
  fs::path m_old;
};

inline void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines of a text file without their line ends ("\r\n" on Windows, "\n" here).
inline std::vector<std::string> ReadLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

inline void AppendInt(Bytes& bytes, int value) {
  const unsigned u = static_cast<unsigned>(value);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

// A read-only file object over bytes in memory, for feeding readers without a disk file.
class CMemoryFile : public CFileManager {
 public:
  explicit CMemoryFile(Bytes bytes) : m_bytes(std::move(bytes)) {}
  INT_PTR OpenForRead(const std::string&) override { return 1; }
  INT_PTR OpenForWrite(const std::string&) override { return 0; }
  bool Close() override { return true; }
  bool Read(void* buffer, int count, int* bytesRead) override {
    const int left = static_cast<int>(m_bytes.size()) - m_position;
    const bool ok = count <= left;
    if (count > left) count = left;
    if (count > 0) {
      std::copy(m_bytes.begin() + m_position, m_bytes.begin() + m_position + count,
                static_cast<unsigned char*>(buffer));
      m_position += count;
    }
    if (bytesRead) *bytesRead = count;
    return ok;
  }
  bool Seek(int offset, int) override {
    m_position = offset;
    return true;
  }
  int GetPosition() override { return m_position; }
  int GetSize() override { return static_cast<int>(m_bytes.size()); }
  bool Write(const void*, int, int*) override { return false; }

 private:
  Bytes m_bytes;
  int m_position = 0;
};

}  // namespace coretest
