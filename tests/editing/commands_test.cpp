// Which slide-list commands are enabled, over the slide count and the selection.
#include "editing/commands.h"

#include <gtest/gtest.h>

#include "editing_fixtures.h"

namespace lumiframe::editing {
namespace {

struct EnablingCase {
  const char* name;
  int count;
  std::vector<int> selected;  // 1-based positions
  bool remove, moveUp, moveDown, shuffle;
};

// Remove needs a selected slide, each move exactly one with a neighbour on that side, and Shuffle
// two slides whatever is selected. With slides 2 and 3 selected both moves are therefore off,
// although slide 2 has a neighbour above.
const EnablingCase kEnablingCases[] = {
    {"EmptyAlbum", 0, {}, false, false, false, false},
    {"OneSlideNothingSelected", 1, {}, false, false, false, false},
    {"OneSlideSelected", 1, {1}, true, false, false, false},
    {"FirstOfThree", 3, {1}, true, false, true, true},
    {"MiddleOfThree", 3, {2}, true, true, true, true},
    {"LastOfThree", 3, {3}, true, true, false, true},
    {"TwoSelected", 3, {2, 3}, true, false, false, true},
    {"NothingSelected", 3, {}, false, false, false, true},
};

class Enabling : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(Enabling, FollowsCountAndSelection) {
  const EnablingCase& c = GetParam();
  doc::Album album;
  testing::FillAlbum(album, c.count);
  testing::Select(album, c.selected);
  // The two flags passed here come back as the last two states. The first state is expected on in
  // each row, even for an empty album.
  const CommandStates states = EnabledCommands(album, false, true);
  EXPECT_EQ(states, (CommandStates{true, c.remove, c.moveUp, c.moveDown, c.shuffle, false, true}));
}

INSTANTIATE_TEST_SUITE_P(Rules, Enabling, ::testing::ValuesIn(kEnablingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumiframe::editing
