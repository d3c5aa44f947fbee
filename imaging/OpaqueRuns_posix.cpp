#include "imaging/OpaqueRuns.h"

#include <string.h>

// glibc's copy, with the widest vectors of the machine, is faster here than the inline 16-byte
// moves of the Windows build.
void COpaqueRuns::Copy(const BYTE* bits, int firstRow, int rows, int left, int width, BYTE* dest,
                       int dstStride) const {
  CopyRows(bits, firstRow, rows, left, width, dest, dstStride,
           [](BYTE* to, const BYTE* from, size_t bytes) { memcpy(to, from, bytes); });
}
