// Helpers of the screens' Windows tests: a scratch directory with the log switched on, V2
// bitmap files made from a few header fields, and a 32-bit memory surface to draw into and
// read pixels back from.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "diag/Diagnostics.h"

namespace screens_test {

// A fresh directory made current, with logging on; the log is read back as text.
class ScratchDir {
 public:
  ScratchDir() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    char name[MAX_PATH];
    GetTempFileNameA(temp, "scr", 0, name);
    DeleteFileA(name);
    CreateDirectoryA(name, nullptr);
    m_path = name;
    GetCurrentDirectoryA(MAX_PATH, m_previous);
    SetCurrentDirectoryA(m_path.c_str());
    SetLogging(true);
  }
  ~ScratchDir() {
    SetLogging(false);
    SetCurrentDirectoryA(m_previous);
    for (const std::string& file : m_files) DeleteFileA(file.c_str());
    DeleteFileA((m_path + "\\log.txt").c_str());
    RemoveDirectoryA(m_path.c_str());
  }
  const std::string& path() const { return m_path; }

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string full = m_path + "\\" + name;
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    m_files.push_back(full);
    return full;
  }
  std::string Log() const {
    std::ifstream in(m_path + "\\log.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void ClearLog() const { DeleteFileA((m_path + "\\log.txt").c_str()); }

 private:
  std::string m_path;
  char m_previous[MAX_PATH];
  std::vector<std::string> m_files;
};

// Header fields of a V2 bitmap file; the defaults make a valid 24-bit picture.
struct BitmapFields {
  int width = 3;
  int height = 2;
  int bitCount = 24;
  uint32_t compression = 0;
  uint32_t infoSize = 40;
  int64_t offBits = -1;        // -1: right after header and colour table
  int paletteEntries = -1;     // -1: full table for depths of 8 or less
  int64_t pixelBytes = -1;     // -1: exactly the rows the header asks for
  char signature[2] = {'V', '2'};
};

inline void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

inline uint32_t RowBytes(int width, int bitCount) {
  return static_cast<uint32_t>(((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4);
}

// Pixels are filled with a pattern: byte i holds i * 7 + 1, so every byte differs nearby.
inline std::vector<uint8_t> MakeBitmapFile(const BitmapFields& s) {
  int palette = s.paletteEntries;
  if (palette < 0) palette = s.bitCount <= 8 ? (1 << s.bitCount) : 0;
  const uint32_t offBits =
      s.offBits >= 0 ? static_cast<uint32_t>(s.offBits) : 14 + 40 + 4 * palette;
  uint64_t pixels = s.pixelBytes;
  if (s.pixelBytes < 0) {
    const uint64_t height = s.height < 0 ? -static_cast<int64_t>(s.height) : s.height;
    pixels = s.width > 0 ? RowBytes(s.width, s.bitCount) * height : 0;
  }
  const size_t headerEnd = 14 + 40 + 4 * palette;
  const size_t total = (offBits > headerEnd ? offBits : headerEnd) + pixels;
  std::vector<uint8_t> b(total, 0);
  b[0] = s.signature[0];
  b[1] = s.signature[1];
  Put32(b, 2, static_cast<uint32_t>(total));
  Put32(b, 10, offBits);
  Put32(b, 14, s.infoSize);
  Put32(b, 18, static_cast<uint32_t>(s.width));
  Put32(b, 22, static_cast<uint32_t>(s.height));
  Put16(b, 26, 1);
  Put16(b, 28, s.bitCount);
  Put32(b, 30, s.compression);
  for (int i = 0; i < palette; ++i) {
    // A grey ramp, so that index i shows as a known colour.
    const uint8_t level = static_cast<uint8_t>(palette > 1 ? i * 255 / (palette - 1) : 0);
    b[54 + 4 * i] = level;
    b[54 + 4 * i + 1] = level;
    b[54 + 4 * i + 2] = level;
  }
  for (uint64_t i = 0; i < pixels; ++i) b[total - pixels + i] = static_cast<uint8_t>(i * 7 + 1);
  return b;
}

// A 24-bit picture whose every pixel is colour(x, y) (top-down coordinates).
template <typename ColourAt>
std::vector<uint8_t> MakePicture(int width, int height, ColourAt colour) {
  BitmapFields fields;
  fields.width = width;
  fields.height = height;
  std::vector<uint8_t> b = MakeBitmapFile(fields);
  const uint32_t row = RowBytes(width, 24);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colour(x, y);
      const size_t at = 54 + static_cast<size_t>(height - 1 - y) * row + 3 * x;  // bottom-up
      b[at] = GetBValue(c);
      b[at + 1] = GetGValue(c);
      b[at + 2] = GetRValue(c);
    }
  }
  return b;
}

// A 32-bit DIB section selected into a memory DC, cleared to one colour.
class Surface {
 public:
  Surface(int width, int height, COLORREF fill = RGB(1, 2, 3)) : m_width(width), m_height(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_old = SelectObject(m_dc, m_bitmap);
    Fill(fill);
  }
  ~Surface() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  HDC dc() const { return m_dc; }
  COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
  void Fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, m_width, m_height};
    FillRect(m_dc, &all, brush);
    DeleteObject(brush);
  }

 private:
  int m_width, m_height;
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old;
};

// A 1024 x 768 popup at the screen origin, like the main window, of a class registered here
// with the given procedure.
inline HWND CreateHostWindow(const char* className, WNDPROC procedure) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  return CreateWindowExA(0, className, "host", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace screens_test
