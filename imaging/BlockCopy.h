// BlockCopy and BlockCopyWide: copies between blocks of memory that do not overlap, written
// inline as vector moves whose last one may overlap the one before. Both leave exactly what
// memcpy leaves; they are meant for blocks of a few hundred bytes at most, such as one run of a
// sticker's pixels, where a call of the C library's copy costs more than the copy.
//   BlockCopy      16-byte moves (SSE2, which every x86-64 processor has)
//   BlockCopyWide  32-byte moves (AVX2), compiled for AVX2 alone: only for a processor that has
//                  it (the caller asks, e.g. __builtin_cpu_supports("avx2"))
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define BLOCK_COPY_WIDE 1
#endif

#include "base/Platform.h"

inline void BlockCopy(BYTE* d, const BYTE* s, size_t n) {
#if defined(__SSE2__) || defined(_M_X64)
  if (n >= 32) {
    for (size_t i = 0; i + 32 < n; i += 32) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 16));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), a);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 16), b);
    }
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 32));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 32), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 16), b);
    return;
  }
  if (n >= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 16), b);
    return;
  }
#else
  if (n >= 16) {
    memcpy(d, s, n);
    return;
  }
#endif
  if (n >= 8) {
    uint64_t a, b;
    memcpy(&a, s, 8);
    memcpy(&b, s + n - 8, 8);
    memcpy(d, &a, 8);
    memcpy(d + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    memcpy(&a, s, 4);
    memcpy(&b, s + n - 4, 4);
    memcpy(d, &a, 4);
    memcpy(d + n - 4, &b, 4);
  } else if (n > 0) {
    const BYTE first = s[0], middle = s[n / 2], last = s[n - 1];
    d[0] = first;
    d[n / 2] = middle;
    d[n - 1] = last;
  }
}

#ifdef BLOCK_COPY_WIDE
__attribute__((target("avx2"))) inline void BlockCopyWide(BYTE* d, const BYTE* s, size_t n) {
  // Below one move the library's copy was faster than the short moves of BlockCopy here.
  if (n < 32) {
    memcpy(d, s, n);
    return;
  }
  const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 32));
  for (size_t i = 0; i + 32 < n; i += 32)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 32), last);
}
#else
inline void BlockCopyWide(BYTE* d, const BYTE* s, size_t n) { memcpy(d, s, n); }
#endif
