// Rectangle helpers give user32's results on both builds.
#include "base/Platform.h"

#include <gtest/gtest.h>

namespace {

// Checks the rectangle calls and the last-error value against fixed results. R turns left, top,
// right and bottom into a RECT, so each table row can hold its two inputs and the expected
// intersection and union side by side.
RECT R(int l, int t, int r, int b) {
  RECT rc;
  SetRect(&rc, l, t, r, b);
  return rc;
}

struct RectCase {
  RECT a, b;
  BOOL intersects;
  // The keyword union cannot name a field, hence the spelling.
  RECT intersection, onion;
};

TEST(PlatformRect, IntersectAndUnionMatchUser32) {
  const RectCase cases[] = {
      {R(0, 0, 10, 10), R(5, 5, 15, 15), TRUE, R(5, 5, 10, 10), R(0, 0, 15, 15)},
      // Touching edges do not intersect.
      {R(0, 0, 10, 10), R(10, 0, 20, 10), FALSE, R(0, 0, 0, 0), R(0, 0, 20, 10)},
      // An empty rectangle does not count in a union.
      {R(3, 3, 3, 9), R(1, 1, 2, 2), FALSE, R(0, 0, 0, 0), R(1, 1, 2, 2)},
      {R(-5, -5, 5, 5), R(-1, -2, 1, 2), TRUE, R(-1, -2, 1, 2), R(-5, -5, 5, 5)},
  };
  for (const RectCase& c : cases) {
    RECT i, u;
    EXPECT_EQ(c.intersects, IntersectRect(&i, &c.a, &c.b));
    EXPECT_TRUE(EqualRect(&i, &c.intersection));
    UnionRect(&u, &c.a, &c.b);
    EXPECT_TRUE(EqualRect(&u, &c.onion));
  }
  // Both are empty, e2 because its left and right are both 4, so the union fails and yields an
  // empty rectangle.
  RECT e1 = R(0, 0, 0, 0), e2 = R(4, 4, 4, 8), u;
  EXPECT_FALSE(UnionRect(&u, &e1, &e2));
  EXPECT_TRUE(IsRectEmpty(&u));
}

TEST(PlatformRect, LastErrorRoundTrips) {
  SetLastError(ERROR_HANDLE_EOF);
  EXPECT_EQ(38u, GetLastError());
  SetLastError(0);
  EXPECT_EQ(0u, GetLastError());
}

}  // namespace
