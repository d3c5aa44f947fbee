#include "imaging/Image24.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "files/FileManager.h"
#include "diag/Diagnostics.h"
#include "imaging/OpaqueRuns.h"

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

// The keyed copy pixel by pixel: for rectangles whose source and destination share memory (the
// pixels this copy writes may be read by it again later, and only this order gives that
// result), and for pictures without runs.
void KeyedCopyByPixel(const BYTE* src, int srcStride, int srcStep, BYTE* dst, int dstStride,
                      int width, int height, COLORREF key) {
  for (int row = 0; row < height; ++row, src += srcStride, dst += dstStride) {
    const BYTE* s = src;
    BYTE* d = dst;
    for (int x = 0; x < width; ++x, s += srcStep, d += 3) {
      if (PixelValue(s) != key) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
    }
  }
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
  m_pRuns.reset();
  m_pMirroredRuns.reset();
  m_nPixelsCopied = m_nMirroredPixelsCopied = 0;
  m_pSharedPicture.reset();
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
  const bool fits =
      bytes > 0 && bytes <= 0xFFFFFFFFll && static_cast<long long>(width) * 3 + 3 <= INT_MAX;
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
  m_pRuns.reset();
  m_pMirroredRuns.reset();
  m_nPixelsCopied = m_nMirroredPixelsCopied = 0;
  m_pSharedPicture.reset();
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
  int got = 0;
  file.Read(&header, sizeof header, &got);

  Release();
  m_nWidth = 0;
  m_nHeight = 0;
  m_nImageSize = 0;
  m_bOwnsBits = TRUE;
  if (got != static_cast<int>(sizeof header)) {
    LogMessage("CImage24::ReadFromFile: Bad file read.");
    return 0;
  }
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
  // Nor with more rows than the file holds: a few bytes may claim megabytes of pixels, and a
  // picture with rows missing would show black where the file ended.
  const long long position = file.GetPosition();
  const long long size = file.GetSize();
  if (position < 0 || size < position || bytes > size - position) {
    LogMessage("CImage24::ReadFromFile: Bad bitmap image read.");
    Release();
    return 0;
  }
  m_pBits = static_cast<BYTE*>(malloc(static_cast<size_t>(bytes)));
  if (!m_pBits) {
    Release();
    return 0;
  }
  got = 0;
  file.Read(m_pBits, static_cast<int>(bytes), &got);
  if (got != static_cast<int>(bytes)) {
    LogMessage("CImage24::ReadFromFile: Bad bitmap image read.");
    Release();
    return 0;
  }
  m_nImageSize = static_cast<DWORD>(bytes);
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

int CImage24::Share(const std::shared_ptr<CImage24>& picture) {
  if (!picture || picture.get() == this || !picture->m_pInfo || !picture->m_pBits) return 0;
  BITMAPINFO* copy = static_cast<BITMAPINFO*>(malloc(kInfoSize));
  if (!copy) return 0;
  memcpy(copy, picture->m_pInfo, kInfoSize);
  Release();
  m_pInfo = copy;
  m_pHeader = &m_pInfo->bmiHeader;
  m_pBits = picture->m_pBits;
  m_bOwnsBits = FALSE;
  m_nWidth = picture->m_nWidth;
  m_nHeight = picture->m_nHeight;
  m_nImageSize = picture->m_nImageSize;
  m_pSharedPicture = picture;
  return 1;
}

bool CImage24::PrepareForWriting() {
  m_pRuns.reset();
  m_pMirroredRuns.reset();
  m_nPixelsCopied = m_nMirroredPixelsCopied = 0;
  if (!m_pSharedPicture) return true;
  BYTE* own = static_cast<BYTE*>(malloc(m_nImageSize ? m_nImageSize : 1));
  if (!own) return false;
  memcpy(own, m_pBits, m_nImageSize);
  m_pBits = own;
  m_bOwnsBits = TRUE;
  m_pSharedPicture.reset();
  return true;
}

BYTE* CImage24::GetBits() {
  if (m_pBits && !PrepareForWriting()) return nullptr;
  return m_pBits;
}

const COpaqueRuns* CImage24::RunsFor(COLORREF key, bool mirrored, long long pixels) {
  const int width = GetWidth(), height = GetHeight();
  // Found once for every image that shares the picture, and dropped with the picture's own.
  if (m_pSharedPicture) {
    if (width != m_pSharedPicture->GetWidth() || height != m_pSharedPicture->GetHeight())
      return nullptr;
    return m_pSharedPicture->RunsFor(key, mirrored, pixels);
  }
  // Pixels adopted with Attach may change at any moment (GDI draws into them).
  if (!m_bOwnsBits) return nullptr;
  std::shared_ptr<const COpaqueRuns>& kept = mirrored ? m_pMirroredRuns : m_pRuns;
  if (kept && kept->GetKey() == key && kept->GetWidth() == width && kept->GetHeight() == height)
    return kept.get();
  // Finding the runs costs a pass over the whole picture: worth it once the blits without them
  // have covered as many pixels (at once for a sticker drawn whole, never for a big picture
  // of which only corners are drawn).
  long long& copied = mirrored ? m_nMirroredPixelsCopied : m_nPixelsCopied;
  copied += pixels;
  if (copied < static_cast<long long>(width) * height) return nullptr;
  copied = 0;
  kept = std::make_shared<const COpaqueRuns>(m_pBits, width, height, key, mirrored);
  return kept.get();
}

bool CImage24::SharesMemoryWith(CImage24* other) {
  const auto end = [](CImage24* image) {
    return image->m_pBits +
           static_cast<size_t>(Stride(image->GetWidth())) * static_cast<size_t>(image->GetHeight());
  };
  return m_pBits < end(other) && other->m_pBits < end(this);
}

bool CImage24::Clip(CImage24* dest, int& destX, int& destY, int& width, int& height, int& srcX,
                    int& srcY) {
  if (!m_pBits || !dest->m_pBits) return false;
  // Left and top edges of both rectangles; 64 bits so that no argument can wrap.
  long long sx = srcX, sy = srcY, dx = destX, dy = destY, w = width, h = height;
  if (sx < 0) {
    dx -= sx;
    w += sx;
    sx = 0;
  }
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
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

void CImage24::Blit(CImage24* dest, int destX, int destY, int width, int height, int srcX, int srcY,
                    COLORREF key) {
  if (!dest || width == 0 || height == 0) return;
  if (!Clip(dest, destX, destY, width, height, srcX, srcY)) return;
  // The destination first: making its pixels writable may give it (and so this image, when it
  // is the same one) new pixel memory.
  BYTE* dst = dest->PixelAddress(destX, destY + height - 1);
  const BYTE* src = ReadAddress(srcX, srcY + height - 1);
  if (!dst || !src) return;
  const int srcStride = Stride(GetWidth());
  const int dstStride = Stride(dest->GetWidth());
  if (key == IMAGE24_NO_KEY) {
    // Whole rows without padding lie end to end in both images: one block.
    if (srcStride == dstStride && width * 3 == srcStride && !SharesMemoryWith(dest)) {
      memcpy(dst, src, static_cast<size_t>(srcStride) * static_cast<size_t>(height));
      return;
    }
    for (int row = 0; row < height; ++row, src += srcStride, dst += dstStride)
      memmove(dst, src, static_cast<size_t>(width) * 3);
    return;
  }
  const COpaqueRuns* runs = SharesMemoryWith(dest)
                                ? nullptr
                                : RunsFor(key, false, static_cast<long long>(width) * height);
  if (runs)
    runs->Copy(m_pBits, GetHeight() - srcY - height, height, srcX, width, dst, dstStride);
  else
    KeyedCopyByPixel(src, srcStride, 3, dst, dstStride, width, height, key);
}

void CImage24::BlitMirrored(CImage24* dest, int destX, int destY, int width, int height, int srcX,
                            int srcY, COLORREF key) {
  if (!dest || width == 0 || height == 0) return;
  if (!Clip(dest, destX, destY, width, height, srcX, srcY)) return;
  BYTE* dst = dest->PixelAddress(destX, destY + height - 1);
  const BYTE* src = ReadAddressMirrored(srcX, srcY + height - 1);
  if (!dst || !src) return;
  const int dstStride = Stride(dest->GetWidth());
  const COpaqueRuns* runs =
      SharesMemoryWith(dest) ? nullptr : RunsFor(key, true, static_cast<long long>(width) * height);
  if (runs)
    runs->Copy(m_pBits, GetHeight() - srcY - height, height, srcX, width, dst, dstStride);
  else
    KeyedCopyByPixel(src, Stride(GetWidth()), -3, dst, dstStride, width, height, key);
}

const BYTE* CImage24::ReadAddress(int x, int y) {
  const int width = GetWidth();
  const int height = GetHeight();
  if (!m_pBits || x < 0 || y < 0 || x >= width || y >= height) return nullptr;
  return m_pBits + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(Stride(width)) +
         static_cast<size_t>(x) * 3;
}

const BYTE* CImage24::ReadAddressMirrored(int x, int y) {
  const int width = GetWidth();
  if (x < 0 || x >= width) return nullptr;
  return ReadAddress(width - 1 - x, y);
}

BYTE* CImage24::PixelAddress(int x, int y) {
  if (!ReadAddress(x, y) || !PrepareForWriting()) return nullptr;
  return const_cast<BYTE*>(ReadAddress(x, y));
}

BYTE* CImage24::PixelAddressMirrored(int x, int y) {
  if (!ReadAddressMirrored(x, y) || !PrepareForWriting()) return nullptr;
  return const_cast<BYTE*>(ReadAddressMirrored(x, y));
}

int CImage24::GetPixel(int x, int y, COLORREF* out) {
  if (out) *out = 0;
  const BYTE* p = ReadAddress(x, y);
  if (!p) {
    LogMessage("Out of range pixel coords");
    return 0;
  }
  if (out) *out = PixelValue(p);
  return 1;
}

int CImage24::GetPixelMirrored(int x, int y, COLORREF* out) {
  if (out) *out = 0;
  const BYTE* p = ReadAddressMirrored(x, y);
  if (!p) {
    LogMessage("Out of range pixel coords");
    return 0;
  }
  if (out) *out = PixelValue(p);
  return 1;
}
