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
#include "tests/support/DIBFileFixtures.h"

namespace screens_test {

// A fresh directory made current, with logging on; the log is read back as text.
class ScratchDir {
 public:
  ScratchDir() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // Taken by CreateDirectory itself: a name first reserved as a file and then deleted can
    // be handed to a test process running beside this one before the directory is made.
    static unsigned s_nMade = 0;
    for (int tries = 0; tries < 1000; ++tries) {
      m_path = std::string(temp) + "scr" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(s_nMade++);
      if (CreateDirectoryA(m_path.c_str(), nullptr)) break;
    }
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

using dib_files::BitmapFields;
using dib_files::MakeBitmapFile;
using dib_files::RowBytes;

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
