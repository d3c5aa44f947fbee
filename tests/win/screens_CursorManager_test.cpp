// The cursor manager's hidden latch keeps the system's cursor display count balanced.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>

#include "screens/CursorManager.h"

namespace {

// The current display count, read without changing it.
int DisplayCount() {
  // ShowCursor returns the count after its change, so the pair reads the count and puts it back:
  // from 0 the first call makes it 1 and the second returns 0. Raising first keeps a visible
  // cursor from being hidden for a moment.
  ShowCursor(TRUE);
  return ShowCursor(FALSE);
}

// The display count lives in the system, not in m_cursors, and need not be zero when a test
// begins, so the tests compare it with the value found in SetUp.
class CursorLatchTest : public ::testing::Test {
 protected:
  // SetUp runs after m_cursors is constructed, so the baseline is the count as the constructor
  // left it.
  void SetUp() override { m_nStart = DisplayCount(); }
  int Shown() const { return DisplayCount() - m_nStart; }

  CCursorManager m_cursors;
  int m_nStart = 0;
};

struct Step {
  int request;
  int clearLatchFirst;  // the scene view puts a carried sticker down
  // This differs from the request when the latch overrides it: a hand asked for while latched
  // gives CURSOR_HIDDEN.
  int mode;             // the mode after the request
  // A latch of 1 does not mean the cursor is hidden now: after an arrow request it stays 1 while
  // the count is back at 0.
  int latch;
  int shown;  // display count relative to the start
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

class CursorLatchSequence : public CursorLatchTest,
                            public ::testing::WithParamInterface<Sequence> {};

// One manager serves the whole sequence, so a step's expected values depend on the steps before
// it.
TEST_P(CursorLatchSequence, FollowsTheLatchRules) {
  int i = 0;
  for (const Step& step : GetParam().steps) {
    // Clearing the field directly leaves the count alone; the SetMode that follows has to bring it
    // from -1 back to 0.
    if (step.clearLatchFirst) m_cursors.m_bHidden = 0;
    m_cursors.SetMode(step.request);
    EXPECT_EQ(m_cursors.m_nMode, step.mode) << "step " << i;
    EXPECT_EQ(m_cursors.m_bHidden, step.latch) << "step " << i;
    EXPECT_EQ(Shown(), step.shown) << "step " << i;
    ++i;
  }
}

// In the first sequence the second hidden request must leave the count at -1; at -2 a single arrow
// request would not show the cursor again.
INSTANTIATE_TEST_SUITE_P(
    Rules, CursorLatchSequence,
    ::testing::Values(Sequence{"HiddenTwiceHidesOnce",
                               {{CURSOR_HIDDEN, 0, CURSOR_HIDDEN, 1, -1},
                                {CURSOR_HIDDEN, 0, CURSOR_HIDDEN, 1, -1},
                                {CURSOR_ARROW, 0, CURSOR_ARROW, 1, 0}}},
                      Sequence{"FlipWhileLatchedStaysHidden",
                               {{CURSOR_HIDDEN, 0, CURSOR_HIDDEN, 1, -1},
                                {CURSOR_FLIP, 0, CURSOR_HIDDEN, 1, -1},
                                {CURSOR_HAND2, 0, CURSOR_HIDDEN, 1, -1}}},
                      Sequence{"ArrowShowsThenHandHidesAgain",
                               {{CURSOR_HIDDEN, 0, CURSOR_HIDDEN, 1, -1},
                                {CURSOR_ARROW, 0, CURSOR_ARROW, 1, 0},
                                {CURSOR_HAND, 0, CURSOR_HIDDEN, 1, -1},
                                {CURSOR_ARROW, 0, CURSOR_ARROW, 1, 0}}},
                      // A drop clears the latch and asks for the hand: the cursor shows again.
                      Sequence{"DropShowsTheHand",
                               {{CURSOR_HIDDEN, 0, CURSOR_HIDDEN, 1, -1},
                                {CURSOR_HAND, 1, CURSOR_HAND, 0, 0},
                                {CURSOR_REMOVE, 0, CURSOR_REMOVE, 0, 0}}},
                      Sequence{"VisibleModesNeverTouchTheCount",
                               {{CURSOR_HAND, 0, CURSOR_HAND, 0, 0},
                                {CURSOR_FLIP, 0, CURSOR_FLIP, 0, 0},
                                {CURSOR_REMOVE, 0, CURSOR_REMOVE, 0, 0},
                                {CURSOR_ARROW, 0, CURSOR_ARROW, 0, 0}}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

TEST_F(CursorLatchTest, StartsAtTheArrowWithTheLatchClear) {
  EXPECT_EQ(m_cursors.m_nMode, CURSOR_ARROW);
  EXPECT_EQ(m_cursors.m_bHidden, 0);
}

TEST_F(CursorLatchTest, ApplySetsTheModesCursorUnlessHidden) {
  // Stand-ins for the six resource cursors: distinct system cursors.
  const LPCSTR system[CURSOR_COUNT] = {IDC_ARROW, IDC_CROSS, IDC_IBEAM,
                                       IDC_WAIT,  IDC_NO,    IDC_SIZEALL};
  // With a null instance LoadCursorA returns shared system cursors, which must not be destroyed.
  // Their handles differ, so a handle tells which mode was applied.
  for (int i = 0; i < CURSOR_COUNT; ++i) m_cursors.m_ahCursor[i] = LoadCursorA(nullptr, system[i]);

  m_cursors.SetMode(CURSOR_FLIP);
  m_cursors.Apply();
  EXPECT_EQ(GetCursor(), m_cursors.m_ahCursor[CURSOR_FLIP]);

  m_cursors.SetMode(CURSOR_HIDDEN);
  m_cursors.Apply();
  // The flip cursor's handle is still set: hiding works through the display count, and Apply
  // leaves the handle alone.
  EXPECT_EQ(GetCursor(), m_cursors.m_ahCursor[CURSOR_FLIP]);
  EXPECT_EQ(Shown(), -1);
  m_cursors.SetMode(CURSOR_ARROW);
  EXPECT_EQ(Shown(), 0);
}

TEST(CursorNames, AreTheResourceNamesInModeOrder) {
  const char* expected[CURSOR_COUNT] = {"ArrowCursor", "HandCursor",   "HandCursor2",
                                        "HourCursor",  "RemoveCursor", "FlipCursor"};
  // The arrays are matched by index, so reordering the modes without the names would pair a mode
  // with another's cursor.
  for (int i = 0; i < CURSOR_COUNT; ++i) EXPECT_STREQ(CURSOR_NAMES[i], expected[i]);
}

TEST(CursorResources, LoadsSixDistinctCursorsFromTheProgramsResources) {
  CCursorManager cursors;
  // The null module name means the running test executable, so the cursor resources must be linked
  // into it.
  cursors.LoadCursors(GetModuleHandleA(nullptr));
  std::set<HCURSOR> distinct;
  for (int i = 0; i < CURSOR_COUNT; ++i) {
    EXPECT_NE(cursors.m_ahCursor[i], nullptr) << CURSOR_NAMES[i];
    distinct.insert(cursors.m_ahCursor[i]);
  }
  // The set drops repeated handles, so two modes sharing one cursor would give a size of 5.
  EXPECT_EQ(distinct.size(), static_cast<size_t>(CURSOR_COUNT));
  EXPECT_EQ(cursors.GetArrowCursor(), cursors.m_ahCursor[CURSOR_ARROW]);
  // The hidden mode has no cursor of its own, so asking for it yields null.
  EXPECT_EQ(cursors.GetCursor(CURSOR_HIDDEN), nullptr);
  // Loading shows nothing: the mode stays the arrow with the latch clear.
  EXPECT_EQ(cursors.m_nMode, CURSOR_ARROW);
  EXPECT_EQ(cursors.m_bHidden, 0);
}

}  // namespace
