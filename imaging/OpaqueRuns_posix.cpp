#include "imaging/OpaqueRuns.h"

#include <string.h>

#include "imaging/BlockCopy.h"

namespace {

// Where the processor has AVX2, 32-byte moves in line beat a call of glibc's copy for runs of a
// sticker's sizes (a whole scene of 104 stickers composed in about 10 % less time); glibc's copy
// beats the 16-byte moves of the Windows build.
struct WideCopy {
  __attribute__((target("avx2"))) void operator()(BYTE* to, const BYTE* from, size_t bytes) const {
    BlockCopyWide(to, from, bytes);
  }
};

__attribute__((target("avx2"))) void CopyWide(const COpaqueRuns& runs, const BYTE* bits,
                                              int firstRow, int rows, int left, int width,
                                              BYTE* dest, int dstStride) {
  runs.CopyRows(bits, firstRow, rows, left, width, dest, dstStride, WideCopy());
}

}  // namespace

void COpaqueRuns::Copy(const BYTE* bits, int firstRow, int rows, int left, int width, BYTE* dest,
                       int dstStride) const {
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) {
    CopyWide(*this, bits, firstRow, rows, left, width, dest, dstStride);
    return;
  }
  CopyRows(bits, firstRow, rows, left, width, dest, dstStride,
           [](BYTE* to, const BYTE* from, size_t bytes) { memcpy(to, from, bytes); });
}
