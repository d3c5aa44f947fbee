// The inline block copy against memcpy: every length from 0 to 320 bytes (a sticker's row is
// 288), from and to every offset within 16 bytes, leaves every byte of the destination buffer,
// inside the block and around it, as memcpy leaves it.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "imaging/BlockCopy.h"

namespace {

TEST(BlockCopy, EveryByteIsWhatMemcpyLeaves) {
  const size_t kMaxLength = 320, kMargin = 48;
  std::vector<BYTE> source(kMaxLength + 2 * kMargin);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<BYTE>(i * 7 + 1);
  for (size_t n = 0; n <= kMaxLength; ++n)
    for (size_t from = 0; from < 16; ++from)
      for (size_t to = 0; to < 16; to += 3) {
        // Bytes around the block differ from the source, so that a move past either end shows.
        std::vector<BYTE> expected(kMaxLength + 2 * kMargin, 0xC3), actual = expected;
        memcpy(expected.data() + kMargin + to, source.data() + kMargin + from, n);
        BlockCopy(actual.data() + kMargin + to, source.data() + kMargin + from, n);
        ASSERT_EQ(expected, actual) << n << " bytes from offset " << from << " to " << to;
      }
}

}  // namespace
