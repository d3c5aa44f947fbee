#include "imaging/OpaqueRuns.h"

#include "imaging/BlockCopy.h"

// The Windows C library's copy (as measured under Wine) takes about twice as long as the inline
// moves for runs of a sticker's sizes: a whole scene of 104 stickers composed in 456 us against
// 250 us.
void COpaqueRuns::Copy(const BYTE* bits, int firstRow, int rows, int left, int width, BYTE* dest,
                       int dstStride) const {
  CopyRows(bits, firstRow, rows, left, width, dest, dstStride,
           [](BYTE* to, const BYTE* from, size_t bytes) { BlockCopy(to, from, bytes); });
}
