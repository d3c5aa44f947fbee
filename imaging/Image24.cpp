#include "imaging/Image24.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "files/FileManager.h"
#include "diag/Diagnostics.h"

namespace {

const size_t kInfoSize = sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD);  // 44 bytes

// The largest pixel block a data file may ask for. The biggest picture of the program is about
// 2.3 MB; a header beyond this is damaged, and trusting it would allocate whatever it says.
const long long kMaxFileImageBytes = 32ll * 1024 * 1024;

// Stride x height in 64 bits, so that no header can wrap the product; a product beyond 64 bits
// comes back as LLONG_MAX, which no caller accepts.
long long ImageBytes(long long width, long long height) {
  const long long stride = (width * 3 + 3) & ~3ll;
  if (stride == 0 || height == 0) return 0;
  const long long magnitude = height < 0 ? -height : height;
  if ((stride < 0 ? -stride : stride) > LLONG_MAX / magnitude) return LLONG_MAX;
  return stride * height;
}

inline COLORREF PixelValue(const BYTE* p) {
  return static_cast<COLORREF>(p[2]) | (static_cast<COLORREF>(p[1]) << 8) |
         (static_cast<COLORREF>(p[0]) << 16);
}

}  // namespace

CImage24::CImage24(int width, int height)
    : m_pHeader(nullptr),
      m_pInfo(nullptr),
      m_pBits(nullptr),
      m_nWidth(0),
      m_nHeight(0),
      m_nImageSize(0),
      m_bOwnsBits(TRUE) {
  Create(width, height);
}

CImage24::~CImage24() { Release(); }

void CImage24::Release() {
  free(m_pInfo);
  m_pInfo = nullptr;
  m_pHeader = nullptr;
  if (m_bOwnsBits) free(m_pBits);
  m_pBits = nullptr;
}

int CImage24::GetHeight() { return m_pHeader ? m_pHeader->biHeight : 0; }

int CImage24::GetWidth() { return m_pHeader ? m_pHeader->biWidth : 0; }

void CImage24::GetRect(RECT* rect) {
  if (!rect) return;
  rect->left = 0;
  rect->top = 0;
  rect->right = GetWidth();
  rect->bottom = GetHeight();
}

int CImage24::Create(int width, int height) {
  Release();
  m_pInfo = static_cast<BITMAPINFO*>(calloc(1, kInfoSize));
  if (!m_pInfo) return 0;
  m_pHeader = &m_pInfo->bmiHeader;
  m_pHeader->biSize = sizeof(BITMAPINFOHEADER);
  m_pHeader->biWidth = width;
  m_pHeader->biHeight = height;
  m_pHeader->biPlanes = 1;
  m_pHeader->biBitCount = 24;
  m_pHeader->biCompression = BI_RGB;
  const DWORD unusedColour = 0x00FF0000;
  memcpy(&m_pInfo->bmiColors[0], &unusedColour, sizeof unusedColour);

  // A size that does not fit the 32-bit size field, or a row too long for the stride, cannot be
  // allocated either.
  const long long bytes = ImageBytes(width, height);
  const bool fits = bytes > 0 && bytes <= 0xFFFFFFFFll && static_cast<long long>(width) * 3 + 3 <= INT_MAX;
  m_pBits = fits ? static_cast<BYTE*>(malloc(static_cast<size_t>(bytes))) : nullptr;
  if (!m_pBits) {
    free(m_pInfo);
    m_pInfo = nullptr;
    m_pHeader = nullptr;
    m_nImageSize = 0;
    return 0;
  }
  m_nImageSize = static_cast<DWORD>(bytes);
  m_bOwnsBits = TRUE;
  m_nWidth = width;
  m_nHeight = height;
  return 1;
}

int CImage24::Attach(const BITMAPINFO* info, void* bits) {
  if (!info || !bits) return 0;
  BITMAPINFO* copy = static_cast<BITMAPINFO*>(malloc(kInfoSize));
  if (!copy) return 0;
  memcpy(copy, info, kInfoSize);
  free(m_pInfo);
  m_pInfo = copy;
  m_pHeader = &m_pInfo->bmiHeader;
  if (m_bOwnsBits) free(m_pBits);
  m_pBits = static_cast<BYTE*>(bits);
  m_bOwnsBits = FALSE;
  return 1;
}

int CImage24::ReadFromFile(CFileManager& file) {
  BITMAPFILEHEADER fileHeader;
  memset(&fileHeader, 0, sizeof fileHeader);
  file.Read(&fileHeader, sizeof fileHeader, nullptr);
  const BYTE* signature = reinterpret_cast<const BYTE*>(&fileHeader);
  if (signature[0] != 'V' || signature[1] != '2') {
    LogMessage("Not a bitmap file");
    return 0;
  }
  BITMAPINFOHEADER header;
  memset(&header, 0, sizeof header);
  file.Read(&header, sizeof header, nullptr);

  Release();
  m_nWidth = 0;
  m_nHeight = 0;
  m_nImageSize = 0;
  m_bOwnsBits = TRUE;
  m_pInfo = static_cast<BITMAPINFO*>(calloc(1, kInfoSize));
  if (!m_pInfo) return 0;
  m_pHeader = &m_pInfo->bmiHeader;
  memcpy(m_pHeader, &header, sizeof header);

  // The header is not trusted with the allocation: a damaged one leaves an empty image.
  const long long bytes = ImageBytes(header.biWidth, header.biHeight);
  if (header.biWidth <= 0 || header.biHeight <= 0 || bytes <= 0 || bytes > kMaxFileImageBytes) {
    LogMessage("CImage24::ReadFromFile: bad image size %d x %d", static_cast<int>(header.biWidth),
               static_cast<int>(header.biHeight));
    Release();
    return 0;
  }
  // Zeroed, so that a file shorter than its header promises leaves black rows, not garbage.
  m_pBits = static_cast<BYTE*>(calloc(1, static_cast<size_t>(bytes)));
  if (!m_pBits) {
    Release();
    return 0;
  }
  m_nImageSize = static_cast<DWORD>(bytes);
  file.Read(m_pBits, static_cast<int>(bytes), nullptr);
  m_nWidth = header.biWidth;
  m_nHeight = header.biHeight;
  return 1;
}

int CImage24::LoadFile(const std::string& name) {
  CMappedFile file(true);
  if (!file.OpenForRead(name)) {
    // An open that failed after the file itself was opened keeps its handle until Close; the
    // reason for the failure stays the open's.
    const DWORD error = GetLastError();
    file.Close();
    SetLastError(error);
    LogMessage("Failed to open file");
    return 0;
  }
  const int result = ReadFromFile(file);
  file.Close();
  if (!result) LogMessage("Failed to load file");
  return result;
}

bool CImage24::Clip(CImage24* dest, int& destX, int& destY, int& width, int& height, int& srcX,
                    int& srcY) {
  if (!m_pBits || !dest->m_pBits) return false;
  // Left and top edges of both rectangles; 64 bits so that no argument can wrap.
  long long sx = srcX, sy = srcY, dx = destX, dy = destY, w = width, h = height;
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  // Right and bottom edges.
  const long long srcW = GetWidth(), srcH = GetHeight();
  const long long dstW = dest->GetWidth(), dstH = dest->GetHeight();
  if (sx + w > srcW) w = srcW - sx;
  if (dx + w > dstW) w = dstW - dx;
  if (sy + h > srcH) h = srcH - sy;
  if (dy + h > dstH) h = dstH - dy;
  if (w <= 0 || h <= 0) return false;
  srcX = static_cast<int>(sx);
  srcY = static_cast<int>(sy);
  destX = static_cast<int>(dx);
  destY = static_cast<int>(dy);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

void CImage24::Blit(CImage24* dest, int destX, int destY, int width, int height, int srcX,
                    int srcY, COLORREF key) {
  if (!dest || width == 0 || height == 0) return;
  if (!Clip(dest, destX, destY, width, height, srcX, srcY)) return;
  const BYTE* src = PixelAddress(srcX, srcY + height - 1);
  BYTE* dst = dest->PixelAddress(destX, destY + height - 1);
  const int srcStride = Stride(GetWidth());
  const int dstStride = Stride(dest->GetWidth());
  for (int row = 0; row < height; ++row, src += srcStride, dst += dstStride) {
    if (key == IMAGE24_NO_KEY) {
      memmove(dst, src, static_cast<size_t>(width) * 3);
      continue;
    }
    const BYTE* s = src;
    BYTE* d = dst;
    for (int x = 0; x < width; ++x, s += 3, d += 3) {
      if (PixelValue(s) != key) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
    }
  }
}

void CImage24::BlitMirrored(CImage24* dest, int destX, int destY, int width, int height, int srcX,
                            int srcY, COLORREF key) {
  if (!dest || width == 0 || height == 0) return;
  if (!Clip(dest, destX, destY, width, height, srcX, srcY)) return;
  const BYTE* src = PixelAddressMirrored(srcX, srcY + height - 1);
  BYTE* dst = dest->PixelAddress(destX, destY + height - 1);
  const int srcStride = Stride(GetWidth());
  const int dstStride = Stride(dest->GetWidth());
  for (int row = 0; row < height; ++row, src += srcStride, dst += dstStride) {
    const BYTE* s = src;
    BYTE* d = dst;
    for (int x = 0; x < width; ++x, s -= 3, d += 3) {
      if (PixelValue(s) != key) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
    }
  }
}

BYTE* CImage24::PixelAddress(int x, int y) {
  const int width = GetWidth();
  const int height = GetHeight();
  if (!m_pBits || x < 0 || y < 0 || x >= width || y >= height) return nullptr;
  return m_pBits + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(Stride(width)) +
         static_cast<size_t>(x) * 3;
}

BYTE* CImage24::PixelAddressMirrored(int x, int y) {
  const int width = GetWidth();
  const int height = GetHeight();
  if (!m_pBits || x < 0 || y < 0 || x >= width || y >= height) return nullptr;
  return m_pBits + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(Stride(width)) +
         static_cast<size_t>(width - 1 - x) * 3;
}

int CImage24::GetPixel(int x, int y, COLORREF* out) {
  if (out) *out = 0;
  const BYTE* p = PixelAddress(x, y);
  if (!p) {
    LogMessage("Out of range pixel coords");
    return 0;
  }
  if (out) *out = PixelValue(p);
  return 1;
}

int CImage24::GetPixelMirrored(int x, int y, COLORREF* out) {
  if (out) *out = 0;
  const BYTE* p = PixelAddressMirrored(x, y);
  if (!p) {
    LogMessage("Out of range pixel coords");
    return 0;
  }
  if (out) *out = PixelValue(p);
  return 1;
}
