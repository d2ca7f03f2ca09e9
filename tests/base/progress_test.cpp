// Tests of the title percentage rule and the progress bar's counting.
#include "base/progress.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/progress_bar_state.h"
#include "base/progress_title.h"

namespace lumiframe::base {
namespace {

// One row of the percentage table: the position, both ends of the range, and the whole percent
// expected.
struct PercentCase {
  // GoogleTest builds the test's name from this, so it must be unique in the table and hold
  // letters, digits or underscores only.
  const char* name;
  int position, lower, upper;
  int percent;
};

// Boundaries: empty and reversed ranges, halves, thirds, ends, positions outside the range,
// ranges whose width overflows an int.
constexpr PercentCase kPercentCases[] = {
    {"EmptyRangeIsZero", 0, 0, 0, 0},
    {"EmptyRangeAnywhereIsZero", 5, 3, 3, 0},
    {"ReversedRangeIsZero", 50, 100, 0, 0},
    {"OneThirdRoundsDown", 1, 0, 3, 33},
    {"TwoThirdsRoundsUp", 2, 0, 3, 67},
    {"HalfOfAPercentGoesUp", 1, 0, 8, 13},  // 12.5
    {"JustBelowHalfGoesDown", 1, 0, 201, 0},
    {"Start", 0, 0, 100, 0},
    {"End", 100, 0, 100, 100},
    {"OffsetRange", 15, 10, 20, 50},
    {"BeforeTheStartTruncatesTowardZero", -1, 0, 300, 0},  // -0.33 + 0.5
    {"PastTheEnd", 6, 0, 3, 200},
    {"WidestRange", 0, INT_MIN, INT_MAX, 50},
};

class TitlePercentTest : public testing::TestWithParam<PercentCase> {};

// Half a percent is added and the fraction dropped: 1 of 8 is 12.5, which becomes 13, while 1 of
// 201 is 0.4975, which becomes 0. The share is not clamped, so 6 of 3 gives 200.
TEST_P(TitlePercentTest, GivesTheRoundedShare) {
  const PercentCase& c = GetParam();
  EXPECT_EQ(TitlePercent(c.position, c.lower, c.upper), c.percent);
}

INSTANTIATE_TEST_SUITE_P(Edges, TitlePercentTest, testing::ValuesIn(kPercentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressTitle, PutsThePercentInBrackets) {
  EXPECT_EQ(ProgressTitle("Progress", 67), "Progress [67%]");
  EXPECT_EQ(ProgressTitle("", 0), " [0%]");
}

// The return value tells whether the shown number changed, not whether the bar moved. The third
// step reaches exactly 1%, which is already shown after rounding up 0.67, so it reports nothing
// although the position moves to 3.
TEST(ProgressBarState, ReportsOnlyChangesOfTheShownPercent) {
  ProgressBarState bar;
  bar.SetRange(0, 300, 1);
  EXPECT_FALSE(bar.Advance());  // 0.33% still shows 0
  EXPECT_TRUE(bar.Advance());   // 0.67% shows 1
  EXPECT_EQ(bar.ShownPercent(), 1);
  EXPECT_FALSE(bar.Advance());  // 1%
  EXPECT_EQ(bar.Position(), 3);
}

// Position 40 lies outside the new range of 0 to 4 and still stays as it was. After the move back
// to 0, one step of 2 gives 2 of 4, or 50%.
TEST(ProgressBarState, KeepsThePositionWhenTheRangeChanges) {
  ProgressBarState bar;
  bar.MoveTo(40);
  bar.SetRange(0, 4, 2);
  EXPECT_EQ(bar.Position(), 40);
  bar.MoveTo(0);
  EXPECT_TRUE(bar.Advance());
  EXPECT_EQ(bar.Position(), 2);
  EXPECT_EQ(bar.ShownPercent(), 50);
}

TEST(ProgressBarState, AnEmptyRangeStaysAtZeroPercent) {
  ProgressBarState bar;
  bar.SetRange(0, 0, 1);
  EXPECT_FALSE(bar.Advance());
  EXPECT_EQ(bar.ShownPercent(), 0);
}

// The calls go through the base class reference, as a long task would make them.
TEST(NullProgress, CountsButNeverStops) {
  NullProgress progress;
  Progress& shown = progress;
  shown.SetRange(0, 10, 5);
  shown.ShowMessage("Creating...\n\nPlease wait");
  EXPECT_EQ(shown.Advance(), 5);
  EXPECT_EQ(shown.MoveTo(7), 7);
  EXPECT_TRUE(shown.Step());
  EXPECT_TRUE(shown.StepTo(10));
  EXPECT_FALSE(shown.StopRequested());
}

// A display whose stop the test asks, counting the moves it is told.
class StoppableProgress final : public Progress {
 public:
  void SetRange(int, int, int) override {}
  void ShowMessage(std::string_view) override {}
  // The stop is asked inside the move, so a step that looks for it only beforehand would miss it.
  int MoveTo(int position) override {
    ++moves;
    if (moves == stopAtMove) stop.request_stop();
    return position;
  }
  // Going through MoveTo makes both kinds of step count in the same place.
  int Advance() override { return MoveTo(0); }
  std::stop_token StopToken() const override { return stop.get_token(); }

  std::stop_source stop;
  int stopAtMove = 0;  // 0: never
  int moves = 0;
};

// The stop matters both before and after the move: asked before, the bar stays where it is; asked
// during, that one move counts but the step still answers false.
TEST(Progress, AStepMovesTheBarOnlyUntilAStopIsAsked) {
  const struct {
    const char* name;
    bool stopBefore;
    int stopAtMove;
    bool goesOn;
    int moves;
  } cases[] = {
      {"no stop", false, 0, true, 1},
      {"asked during the move", false, 1, false, 1},
      {"asked before", true, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Step and StepTo must follow the same rule. Each gets a new object because a stop, once
    // asked, cannot be taken back.
    for (const bool to : {false, true}) {
      StoppableProgress progress;
      progress.stopAtMove = c.stopAtMove;
      if (c.stopBefore) progress.stop.request_stop();
      EXPECT_EQ(to ? progress.StepTo(3) : progress.Step(), c.goesOn);
      EXPECT_EQ(progress.moves, c.moves);
    }
  }
}

}  // namespace
}  // namespace lumiframe::base
