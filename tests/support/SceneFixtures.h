// Helpers of the scene and imaging tests: pictures made in memory, "V2" picture files, a fresh
// temporary directory that is also the current and start directory, and the log's lines.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/StartDirectory.h"
#include "imaging/Image24.h"
#include "diag/Diagnostics.h"
#include "base/Platform.h"
#include "tests/support/CoreTestFiles.h"
#include "tests/support/TestDir.h"

namespace scene_test {

constexpr COLORREF kMagenta = 0x00FF00FF;

inline void SetPixel24(CImage24& image, int x, int y, COLORREF value) {
  BYTE* p = image.PixelAddress(x, y);
  p[0] = GetBValue(value);
  p[1] = GetGValue(value);
  p[2] = GetRValue(value);
}

inline COLORREF Pixel(CImage24& image, int x, int y) {
  COLORREF value = 0;
  image.GetPixel(x, y, &value);
  return value;
}

inline void Fill(CImage24& image, COLORREF value) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) SetPixel24(image, x, y, value);
}

// Every pixel's value is its column | row << 8 | tag << 16, so a test can tell where a pixel
// came from.
inline COLORREF Tagged(int x, int y, int tag) {
  return static_cast<COLORREF>(x & 0xFF) | (static_cast<COLORREF>(y & 0xFF) << 8) |
         (static_cast<COLORREF>(tag & 0xFF) << 16);
}

inline void FillTagged(CImage24& image, int tag) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) SetPixel24(image, x, y, Tagged(x, y, tag));
}

inline void PutLE(std::vector<unsigned char>& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A picture file as the program's data files are: "V2", the 40-byte header, bottom-up rows.
// pixel(x, y) gives the value of the pixel at column x, row y from the top.
template <typename PixelFn>
void WriteV2File(const std::filesystem::path& path, int width, int height, PixelFn pixel) {
  const int stride = (width * 3 + 3) & ~3;
  std::vector<unsigned char> b;
  b.push_back('V');
  b.push_back('2');
  PutLE(b, 54 + stride * height, 4);
  PutLE(b, 0, 4);
  PutLE(b, 54, 4);
  PutLE(b, 40, 4);
  PutLE(b, static_cast<unsigned>(width), 4);
  PutLE(b, static_cast<unsigned>(height), 4);
  PutLE(b, 1, 2);
  PutLE(b, 24, 2);
  for (int i = 0; i < 6; ++i) PutLE(b, 0, 4);
  for (int row = height - 1; row >= 0; --row) {
    for (int x = 0; x < width; ++x) {
      const COLORREF v = pixel(x, row);
      b.push_back(GetBValue(v));
      b.push_back(GetGValue(v));
      b.push_back(GetRValue(v));
    }
    for (int pad = width * 3; pad < stride; ++pad) b.push_back(0);
  }
  std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

using coretest::ReadBytes;
using coretest::WriteBytes;

// A fresh directory that is the current directory (where log.txt goes) and the start directory
// while the object lives. Logging is on meanwhile.
class TempDir {
 public:
  TempDir()
      : m_owner("vellora_scene"),
        m_dir(m_owner.Path()),
        m_old(std::filesystem::current_path()),
        m_oldStart(g_strStartDirectory) {
    std::filesystem::current_path(m_dir);
    g_strStartDirectory = m_dir.string();
    SetLogging(true);
  }
  // The directory itself goes with m_owner, after the current directory is back.
  ~TempDir() {
    SetLogging(false);
    g_strStartDirectory = m_oldStart;
    std::filesystem::current_path(m_old);
  }
  const std::filesystem::path& path() const { return m_dir; }
  // A program file name with a leading backslash, below this directory.
  std::filesystem::path operator/(const std::string& name) const {
    std::string relative = name;
    for (char& c : relative) {
      if (c == '\\') c = '/';
    }
    while (!relative.empty() && relative[0] == '/') relative.erase(0, 1);
    return m_dir / relative;
  }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::ifstream f(m_dir / "log.txt");
    std::string line;
    while (std::getline(f, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Drop the "<stamp>:  " prefix.
      const size_t at = line.find(":  ");
      lines.push_back(at == std::string::npos ? line : line.substr(at + 3));
    }
    return lines;
  }
  void ClearLog() const {
    std::error_code ec;
    std::filesystem::remove(m_dir / "log.txt", ec);
  }

 private:
  vellora_test::CTestDir m_owner;
  std::filesystem::path m_dir;
  std::filesystem::path m_old;
  std::string m_oldStart;
};

}  // namespace scene_test
