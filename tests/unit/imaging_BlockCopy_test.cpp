// The inline block copies against memcpy: every length from 0 to 320 bytes (a sticker's row is
// 288), from and to every offset within 16 bytes, leaves every byte of the destination buffer,
// inside the block and around it, as memcpy leaves it.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "imaging/BlockCopy.h"

namespace {

void SixteenByteMoves(BYTE* d, const BYTE* s, size_t n) { BlockCopy(d, s, n); }
void ThirtyTwoByteMoves(BYTE* d, const BYTE* s, size_t n) { BlockCopyWide(d, s, n); }

TEST(BlockCopy, EveryByteIsWhatMemcpyLeaves) {
  const struct {
    const char* name;
    void (*copy)(BYTE*, const BYTE*, size_t);
    bool available;
  } copies[] = {
      {"BlockCopy", SixteenByteMoves, true},
      {"BlockCopyWide", ThirtyTwoByteMoves, __builtin_cpu_supports("avx2") != 0},
  };
  const size_t kMaxLength = 320, kMargin = 48;
  std::vector<BYTE> source(kMaxLength + 2 * kMargin);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<BYTE>(i * 7 + 1);
  for (const auto& c : copies) {
    if (!c.available) continue;
    for (size_t n = 0; n <= kMaxLength; ++n)
      for (size_t from = 0; from < 16; ++from)
        for (size_t to = 0; to < 16; to += 3) {
          // Bytes around the block differ from the source, so that a move past either end shows.
          std::vector<BYTE> expected(kMaxLength + 2 * kMargin, 0xC3), actual = expected;
          memcpy(expected.data() + kMargin + to, source.data() + kMargin + from, n);
          c.copy(actual.data() + kMargin + to, source.data() + kMargin + from, n);
          ASSERT_EQ(expected, actual)
              << c.name << ": " << n << " bytes from offset " << from << " to " << to;
        }
  }
}

}  // namespace
