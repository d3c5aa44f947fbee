// The cursor's confinement for a drag: to the window itself where input is mapped as it is
// made; under Wine from the corner of the confinement before, with the window's left and top
// edges kept by the points its messages are taken at.
#include "shell/CursorConfinement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
const RECT kScreen = {0, 0, 1024, 768};
const RECT kScene = {90, 90, 934, 678};

LPARAM Point(int x, int y) {
  return static_cast<LPARAM>(
      static_cast<DWORD>(static_cast<WORD>(x) | (static_cast<WORD>(y) << 16)));
}

std::string Rect(const RECT* r) {
  if (!r) return "none";
  return std::to_string(r->left) + "," + std::to_string(r->top) + "," + std::to_string(r->right) +
         "," + std::to_string(r->bottom);
}

class CRecordedSystem : public CCursorConfinement::System {
 public:
  CRecordedSystem(bool mapsLate, RECT clip) : m_bMapsLate(mapsLate), m_clip(clip) {}
  bool GetClip(RECT* clip) override {
    *clip = m_clip;
    return true;
  }
  void SetClip(const RECT* clip) override {
    calls.push_back("SetClip " + Rect(clip));
    m_clip = clip ? *clip : kScreen;
  }
  void SetCursorTo(int x, int y) override {
    calls.push_back("SetCursorTo " + std::to_string(x) + "," + std::to_string(y));
  }
  bool MapsLateInputWithNewClip() override { return m_bMapsLate; }

  Calls calls;

 private:
  bool m_bMapsLate;
  RECT m_clip;
};

struct PointCase {
  int x, y;          // the message's point
  int wx, wy;        // where it is taken
  const char* warp;  // where the cursor is put back, or null
};

struct ConfineCase {
  const char* name;
  bool mapsLate;
  RECT before;
  const char* clip;
  std::vector<PointCase> points;
};

class CursorConfinementCase : public ::testing::TestWithParam<ConfineCase> {};

TEST_P(CursorConfinementCase, ConfinesAndTakesEveryPointInsideTheWindow) {
  const ConfineCase& c = GetParam();
  CRecordedSystem system(c.mapsLate, c.before);
  CCursorConfinement confinement(system);
  confinement.Confine(kScene);
  ASSERT_EQ(system.calls, Calls{std::string("SetClip ") + c.clip});
  for (const PointCase& p : c.points) {
    system.calls.clear();
    const POINT got = confinement.ClientPoint(Point(p.x, p.y));
    EXPECT_EQ(got.x, p.wx) << p.x << "," << p.y;
    EXPECT_EQ(got.y, p.wy) << p.x << "," << p.y;
    EXPECT_EQ(system.calls, p.warp ? Calls{std::string("SetCursorTo ") + p.warp} : Calls{})
        << p.x << "," << p.y;
  }
  // Free again: points are taken as they come, signed.
  system.calls.clear();
  confinement.Free();
  EXPECT_EQ(system.calls, Calls{"SetClip none"});
  const POINT left = confinement.ClientPoint(Point(-20, -3));
  EXPECT_EQ(left.x, -20);
  EXPECT_EQ(left.y, -3);
  EXPECT_EQ(system.calls, Calls{"SetClip none"});
}

const std::vector<PointCase> kAsTheyCome = {
    {0, 0, 0, 0, nullptr}, {843, 587, 843, 587, nullptr}, {-20, 100, -20, 100, nullptr}};
const std::vector<PointCase> kKeptInside = {{0, 0, 0, 0, nullptr},
                                            {843, 587, 843, 587, nullptr},
                                            {-20, 100, 0, 100, "90,190"},
                                            {300, -7, 300, 0, "390,90"},
                                            {-90, -90, 0, 0, "90,90"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, CursorConfinementCase,
    ::testing::Values(
        // Input mapped as it is made: the window itself, the system keeps every edge.
        ConfineCase{"MappedAsMade", false, kScreen, "90,90,934,678", kAsTheyCome},
        // Wine: the corner stays where the confinement before had it.
        ConfineCase{"MappedLate", true, kScreen, "0,0,934,678", kKeptInside},
        // A confinement before that does not hold the window's corner is not kept.
        ConfineCase{"MappedLateFromInside", true, RECT{100, 100, 1024, 768}, "90,90,934,678",
                    kAsTheyCome}),
    [](const ::testing::TestParamInfo<ConfineCase>& info) { return info.param.name; });

}  // namespace
