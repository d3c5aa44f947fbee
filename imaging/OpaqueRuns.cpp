#include "imaging/OpaqueRuns.h"

#include <stdint.h>
#include <string.h>

namespace {

inline COLORREF PixelValue(const BYTE* p) {
  return static_cast<COLORREF>(p[2]) | (static_cast<COLORREF>(p[1]) << 8) |
         (static_cast<COLORREF>(p[0]) << 16);
}

}  // namespace

COpaqueRuns::COpaqueRuns(const BYTE* bits, int width, int height, COLORREF key, bool mirrored)
    : m_nWidth(width < 0 ? 0 : width),
      m_nHeight(height < 0 ? 0 : height),
      m_nStride((m_nWidth * 3 + 3) & ~3),
      m_crKey(key) {
  if (mirrored && m_nWidth > 0 && m_nHeight > 0) {
    m_Mirrored.resize(static_cast<size_t>(m_nStride) * static_cast<size_t>(m_nHeight));
    for (int row = 0; row < m_nHeight; ++row) {
      const BYTE* s = bits + static_cast<size_t>(row) * static_cast<size_t>(m_nStride) +
                      3 * static_cast<size_t>(m_nWidth - 1);
      BYTE* d = m_Mirrored.data() + static_cast<size_t>(row) * static_cast<size_t>(m_nStride);
      for (int x = 0; x < m_nWidth; ++x, s -= 3, d += 3) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
    }
    bits = m_Mirrored.data();
  }
  m_RowStarts.reserve(static_cast<size_t>(m_nHeight) + 1);
  // A pixel read as four bytes (blue, green, red and the next byte) holds the key's colour in
  // its low three bytes; the last pixel of a row is read by bytes, since its fourth byte may lie
  // past the picture's end. A key beyond 24 bits matches no pixel, nor does that stored value.
  const uint32_t stored = key <= 0xFFFFFFu
                              ? ((key & 0xFFu) << 16) | (key & 0xFF00u) | ((key >> 16) & 0xFFu)
                              : 0xFFFFFFFFu;
  // One byte a pixel, 1 where it is opaque; the runs are then found by memchr.
  std::vector<BYTE> opaque(static_cast<size_t>(m_nWidth));
  BYTE* flags = opaque.data();
  for (int row = 0; row < m_nHeight; ++row) {
    m_RowStarts.push_back(m_Runs.size());
    if (m_nWidth == 0) continue;
    const BYTE* p = bits + static_cast<size_t>(row) * static_cast<size_t>(m_nStride);
    const int last = m_nWidth - 1;
    for (int x = 0; x < last; ++x) {
      uint32_t v;
      memcpy(&v, p + 3 * static_cast<size_t>(x), sizeof v);
      flags[x] = (v & 0xFFFFFFu) != stored;
    }
    flags[last] = PixelValue(p + 3 * static_cast<size_t>(last)) != key;
    const BYTE* end = flags + m_nWidth;
    for (const BYTE* f = flags; f != end;) {
      const BYTE* start = static_cast<const BYTE*>(memchr(f, 1, static_cast<size_t>(end - f)));
      if (!start) break;
      const BYTE* stop =
          static_cast<const BYTE*>(memchr(start, 0, static_cast<size_t>(end - start)));
      if (!stop) stop = end;
      m_Runs.push_back({static_cast<int>(start - flags), static_cast<int>(stop - flags)});
      f = stop;
    }
  }
  m_RowStarts.push_back(m_Runs.size());
}

long long COpaqueRuns::CountOpaquePixels() const {
  long long n = 0;
  for (const Run& run : m_Runs) n += run.nEnd - run.nStart;
  return n;
}
