// COpaqueRuns: where one picture's pixels differ from a colour key, kept as runs of columns per
// row, so that a keyed copy moves each run as one block instead of testing every pixel.
//
// The runs are found by one pass over the pixels and describe them as they were then; the
// picture that asked for them (CImage24) drops them whenever its pixels may change. Rows are
// numbered as they are stored (bottom-up: row 0 is the bottom row of the picture). Runs of the
// picture as read keep no pixels: every copy is given the rows. Runs of the picture read
// mirrored hold a mirrored copy of the rows, so that their copies are block copies as well.
#pragma once

#include <stddef.h>

#include <algorithm>
#include <vector>

#include "base/Platform.h"

class COpaqueRuns {
 public:
  // Scans width x height pixels of the rows at bits (the stride follows from the width),
  // read left to right or mirrored.
  COpaqueRuns(const BYTE* bits, int width, int height, COLORREF key, bool mirrored);

  COLORREF GetKey() const { return m_crKey; }
  bool IsMirrored() const { return !m_Mirrored.empty(); }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  // Opaque pixels of the picture, and runs they form (for tests and measurements).
  long long CountOpaquePixels() const;
  size_t CountRuns() const { return m_Runs.size(); }

  // Copies the opaque pixels of stored rows firstRow ... firstRow + rows - 1, columns (as read)
  // left ... left + width - 1, from bits (the picture's rows; a mirrored reading copies from
  // its own) to dest (the pixel for column left), rows dstStride apart; key pixels leave dest as
  // it was. The range lies inside the picture.
  // Each platform's file gives it the fastest copy of one run there.
  void Copy(const BYTE* bits, int firstRow, int rows, int left, int width, BYTE* dest,
            int dstStride) const;
  // Copy with copyRun(to, from, bytes) for each run, which the compiler puts in line.
  template <typename CopyRun>
  void CopyRows(const BYTE* bits, int firstRow, int rows, int left, int width, BYTE* dest,
                int dstStride, CopyRun copyRun) const;

 private:
  struct Run {
    int nStart;  // first opaque column
    int nEnd;    // one past the last
  };
  int m_nWidth;
  int m_nHeight;
  int m_nStride;
  COLORREF m_crKey;
  std::vector<BYTE> m_Mirrored;  // the rows mirrored, for a mirrored reading
  std::vector<Run> m_Runs;
  // Row r's runs are m_Runs[m_RowStarts[r]] up to m_Runs[m_RowStarts[r + 1]].
  std::vector<size_t> m_RowStarts;
};

template <typename CopyRun>
void COpaqueRuns::CopyRows(const BYTE* bits, int firstRow, int rows, int left, int width,
                           BYTE* dest, int dstStride, CopyRun copyRun) const {
  if (rows <= 0) return;
  const Run* runs = m_Runs.data();
  if (IsMirrored()) bits = m_Mirrored.data();
  const size_t stride = static_cast<size_t>(m_nStride);
  const BYTE* src = bits + static_cast<size_t>(firstRow) * stride;
  const size_t* rowStart = m_RowStarts.data() + firstRow;
  const size_t* const rowEnd = rowStart + rows;
  const Run* run = runs + *rowStart;
  if (left == 0 && width == m_nWidth) {
    // Whole rows: every run is copied as it is, with no cut.
    for (; rowStart != rowEnd; ++rowStart, src += stride, dest += dstStride) {
      const Run* const end = runs + rowStart[1];
      for (; run != end; ++run) {
        const size_t offset = 3 * static_cast<size_t>(run->nStart);
        copyRun(dest + offset, src + offset, 3 * static_cast<size_t>(run->nEnd - run->nStart));
      }
    }
    return;
  }
  const int right = left + width;
  for (; rowStart != rowEnd; ++rowStart, src += stride, dest += dstStride) {
    const Run* const end = runs + rowStart[1];
    for (const Run* r = run; r != end && r->nStart < right; ++r) {
      if (r->nEnd <= left) continue;
      const int a = std::max(r->nStart, left);
      const int b = std::min(r->nEnd, right);
      copyRun(dest + 3 * static_cast<size_t>(a - left), src + 3 * static_cast<size_t>(a),
              3 * static_cast<size_t>(b - a));
    }
    run = end;
  }
}
