#include "imaging/DIBSection.h"

#include <climits>
#include <cstring>
#include <new>

#include "files/FileManager.h"
#include "base/ScopedHandles.h"
#include "diag/Diagnostics.h"

namespace {

constexpr WORD kSignature = 'V' | ('2' << 8);
constexpr DWORD kFileHeaderSize = sizeof(BITMAPFILEHEADER);
constexpr DWORD kInfoHeaderSize = sizeof(BITMAPINFOHEADER);

}  // namespace

CDIBSection::CDIBSection()
    : m_hBitmap(nullptr), m_pBits(nullptr), m_nImageSize(0), m_nInfoSize(0) {}

CDIBSection::~CDIBSection() { CDIBSection::Release(); }

void CDIBSection::Release() {
  if (m_hBitmap) DeleteObject(m_hBitmap);
  m_hBitmap = nullptr;
  m_pBits = nullptr;
  m_pInfo.reset();
  m_nImageSize = 0;
  m_nInfoSize = 0;
}

int CDIBSection::ReadSection(CFileManager& file, HWND hwnd) {
  Release();

  BITMAPFILEHEADER fileHeader{};
  int got = 0;
  file.Read(&fileHeader, kFileHeaderSize, &got);
  if (got != static_cast<int>(kFileHeaderSize)) {
    LogMessage("CDIBSection::ReadSection: Bad file read.");
    return 0;
  }
  if (fileHeader.bfType != kSignature) {
    LogMessage("CDIBSection::ReadSection: Not the correct file type.");
    return 0;
  }

  // The offset sizes the header block: it must hold a whole BITMAPINFOHEADER (below 54 the
  // block would be smaller than the header read into it, below 14 the size wraps) and must
  // lie inside the file.
  if (fileHeader.bfOffBits < kFileHeaderSize + kInfoHeaderSize) {
    LogMessage("CDIBSection::ReadSection: BITMAPINFOHEADER size problem.");
    return 0;
  }
  const int fileSize = file.GetSize();
  if (fileSize < 0 || fileHeader.bfOffBits > static_cast<DWORD>(fileSize)) {
    LogMessage("CDIBSection::ReadSection: Bad file read.");
    return 0;
  }

  const DWORD infoSize = fileHeader.bfOffBits - kFileHeaderSize;
  // Never smaller than BITMAPINFO, so that every field GDI may look at lies in the block.
  const size_t blockSize = infoSize < sizeof(BITMAPINFO) ? sizeof(BITMAPINFO) : infoSize;
  m_pInfo.reset(new (std::nothrow) BYTE[blockSize]());
  if (!m_pInfo) {
    LogMessage("CDIBSection::ReadSection: Bad file read.");
    return 0;
  }
  m_nInfoSize = infoSize;
  got = 0;
  file.Read(m_pInfo.get(), static_cast<int>(infoSize), &got);
  if (got != static_cast<int>(infoSize)) {
    LogMessage("CDIBSection::ReadSection: Bad file read.");
    m_pInfo.reset();
    return 0;
  }

  BITMAPINFOHEADER& header = Header();
  header.biXPelsPerMeter = 0;
  header.biYPelsPerMeter = 0;
  header.biClrUsed = 0;
  header.biClrImportant = 0;

  if (header.biCompression != BI_RGB) {
    LogMessage("CDIBSection::ReadSection: Not an uncompressed format.");
    return 0;
  }
  if (!ComputeMetrics()) {
    LogMessage("CDIBSection::ReadSection: BITMAPINFOHEADER size problem.");
    return 0;
  }
  // Refuse before allocating: a header may claim far more pixels than the file holds.
  if (m_nImageSize > static_cast<DWORD>(fileSize) - fileHeader.bfOffBits) {
    LogMessage("CDIBSection::ReadSection: Bad bitmap image read.");
    return 0;
  }

  {
    CScreenDC dc(hwnd);
    void* bits = nullptr;
    m_hBitmap = CreateDIBSection(dc, GetInfo(), DIB_RGB_COLORS, &bits, nullptr, 0);
    m_pBits = static_cast<BYTE*>(bits);
  }
  // GDI sizes the section by its own rules; it must hold every byte about to be copied in.
  DIBSECTION section{};
  if (m_pBits && (GetObject(m_hBitmap, sizeof section, &section) != sizeof section ||
                  static_cast<unsigned long long>(section.dsBm.bmWidthBytes) *
                          static_cast<unsigned long long>(section.dsBm.bmHeight) <
                      m_nImageSize)) {
    DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_pBits = nullptr;
  }
  if (!m_pBits) {
    LogMessage("CDIBSection::ReadSection: CreateDIBSection failed.");
    return 0;
  }

  got = 0;
  file.Read(m_pBits, static_cast<int>(m_nImageSize), &got);
  if (got != static_cast<int>(m_nImageSize)) {
    LogMessage("CDIBSection::ReadSection: Bad bitmap image read.");
    return 0;
  }
  return 1;
}

int CDIBSection::ComputeMetrics() {
  if (!m_pInfo) return 0;
  const BITMAPINFOHEADER& header = Header();
  if (header.biSize != kInfoHeaderSize) {
    LogMessage(
        "CDIBSection::ComputeMetrics: Not a valid Windows bitmap -- probably an OS/2 bitmap\n");
    return 0;
  }
  // A negative height (top-down rows) or width would make the size arithmetic wrap.
  if (header.biWidth <= 0 || header.biHeight <= 0) return 0;
  // With the colour count cleared GDI reads a full table of 2^bits entries for small depths.
  if (header.biBitCount <= 8) {
    const unsigned long long tableBytes = sizeof(RGBQUAD) << header.biBitCount;
    if (m_nInfoSize < kInfoHeaderSize + tableBytes) return 0;
  }

  const unsigned long long rowBits =
      static_cast<unsigned long long>(header.biWidth) * header.biBitCount;
  unsigned long long rowWords = rowBits / 32;
  if (rowBits % 32) ++rowWords;
  const unsigned long long imageSize = rowWords * 4 * static_cast<unsigned long long>(header.biHeight);
  // The size travels as an int byte count through the file object.
  if (imageSize > static_cast<unsigned long long>(INT_MAX)) return 0;
  m_nImageSize = static_cast<DWORD>(imageSize);
  return 1;
}

int CDIBSection::Draw(HDC hdc, const POINT& dest, const CellRect* source) {
  // Without a section there is nothing to copy; a memory DC's default bitmap would draw black.
  if (!m_pInfo || !m_hBitmap) {
    LogMessage("CDIBSection::Draw: No image to draw.");
    return 0;
  }
  const CellRect whole{0, 0, GetInfo()->bmiHeader.biWidth, GetInfo()->bmiHeader.biHeight};
  const CellRect& r = source ? *source : whole;

  SetStretchBltMode(hdc, COLORONCOLOR);
  CMemoryDC memory(hdc);
  CSelectObject selected(memory, m_hBitmap);
  BitBlt(hdc, dest.x, dest.y, r.width, r.height, memory, r.x, r.y, SRCCOPY);
  return 1;
}
