// The thumbnail list's arithmetic: item rectangles, rows, scroll set-up and hit-testing.
#include "editing/list_geometry.h"

#include <gtest/gtest.h>

namespace lumiframe::editing {
namespace {

// Rect reads left, top, right, bottom: the thumbnail runs from 23 to 143 and from 20 to 140, so
// its cell is 120 by 120.
TEST(LayoutItem, A220PixelListHas170PixelItemsWithA120PixelThumbnailCell) {
  const ItemLayout layout = LayoutItem(220);
  EXPECT_EQ(ItemHeight(220), 170);
  EXPECT_EQ(layout.item, (Rect{0, 0, 220, 170}));
  EXPECT_EQ(layout.thumbnail, (Rect{23, 20, 143, 140}));
  EXPECT_EQ(layout.transitionBar, (Rect{23, 150, 143, 162}));
  EXPECT_EQ(layout.durationBox, (Rect{160, 80, 200, 92}));
  EXPECT_EQ(layout.transitionDurationBox, (Rect{160, 150, 200, 162}));
  // The editor starts 2 pixels left of the duration box and is 25 by 15 pixels, where the box is
  // 40 by 12.
  EXPECT_EQ(NumberEditorRect(layout.durationBox), (Rect{158, 80, 183, 95}));
}

TEST(LayoutItem, LowerRowsMoveDownByWholeItems) {
  // The second argument is a zero-based row, so row 2 adds 2 * 170 = 340 to top and bottom: the
  // duration box moves from 80 to 420.
  const ItemLayout third = LayoutItem(220, 2);
  EXPECT_EQ(third.item, (Rect{0, 340, 220, 510}));
  EXPECT_EQ(third.durationBox, (Rect{160, 420, 200, 432}));
}

TEST(LayoutItem, AListNarrowerThanTheMarginStillHasRows) { EXPECT_EQ(ItemHeight(30), 1); }

struct ViewportCase {
  const char* name;
  ListViewport view;
  int count;
  int firstRow, wholeRows, shownRows, maxFirstRow, rowsToDraw;
};

// 600 / 170 is 3.5, hence 3 whole and 4 shown rows. Ten items stop at first row 10 - 3 = 7, where
// 3 items remain to draw instead of 4. An item height of 0 gives the results of height 1: scroll 3
// is row 3, and 5 pixels hold 5 rows.
const ViewportCase kViewportCases[] = {
    {"AllFit", {170, 600, 0}, 3, 0, 3, 4, 0, 3},
    {"PartialLastRow", {170, 600, 340}, 10, 2, 3, 4, 7, 4},
    {"ScrolledToTheEnd", {170, 600, 7 * 170}, 10, 7, 3, 4, 7, 3},
    {"ZeroItemHeight", {0, 5, 3}, 10, 3, 5, 5, 5, 5},
};

class Viewport : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(Viewport, CountsRows) {
  const ViewportCase& c = GetParam();
  EXPECT_EQ(c.view.FirstVisibleRow(), c.firstRow);
  EXPECT_EQ(c.view.WholeRows(), c.wholeRows);
  EXPECT_EQ(c.view.ShownRows(), c.shownRows);
  EXPECT_EQ(c.view.MaxFirstRow(c.count), c.maxFirstRow);
  EXPECT_EQ(c.view.RowsToDraw(c.count), c.rowsToDraw);
}

INSTANTIATE_TEST_SUITE_P(Rows, Viewport, ::testing::ValuesIn(kViewportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first size number is the slide count, the fourth the pane width and the last the width of
// the disabling band. Five items need 850 pixels, and 500 % 170 adds 160, giving 1010. One slide
// in a 52-pixel list puts the band at 52 / 1 + 48 = 100 to 117, which disables the bar although
// the pane passed is 300.
struct ScrollCase {
  const char* name;
  ListSize size;
  ScrollSetup expected;
};

// 220 wide: items 170 high. A 500-pixel list shows 2.94 items.
const ScrollCase kScrollCases[] = {
    {"Empty", {0, 220, 500, 230, 17}, {true, 0}},
    {"PartialItemAddsTheRemainder", {5, 220, 500, 230, 17}, {true, 5 * 170 + 500 % 170}},
    {"AllFitNoRemainder", {2, 220, 500, 230, 17}, {true, 340}},
    // 500 / 5 + 48 = 148: a pane 148 to 165 wide shows the bar disabled.
    {"PaneWidthInTheBand", {5, 220, 500, 150, 17}, {false, 1000}},
    {"PaneWidthAtTheBandsTop", {5, 220, 500, 165, 17}, {false, 1000}},
    {"PaneWidthAboveTheBand", {5, 220, 500, 166, 17}, {true, 5 * 170 + 500 % 170}},
    {"OneSlideTakesAPaneOf100", {1, 220, 52, 300, 17}, {false, 1000}},
};

class Scrolling : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(Scrolling, SetsTheRangeOrDisablesTheBar) {
  EXPECT_EQ(ComputeScrollSetup(GetParam().size), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, Scrolling, ::testing::ValuesIn(kScrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SnapScrollPosition, StopsAtWholeItemsRoundingUpPastHalf) {
  // Half of 170 is 85, which still rounds down; 86 is the first position to round up.
  EXPECT_EQ(SnapScrollPosition(85, 170, 1000), 0);
  EXPECT_EQ(SnapScrollPosition(86, 170, 1000), 170);
  EXPECT_EQ(SnapScrollPosition(400, 170, 1000), 340);
  // 990 is nearest to 6 * 170 = 1020, so the limit wins and the result need not be a multiple of
  // 170.
  EXPECT_EQ(SnapScrollPosition(990, 170, 900), 900);
  EXPECT_EQ(SnapScrollPosition(-30, 170, 900), 0);
}

// The scroll is added to y before the row is found: y 155 scrolled by 340 is 495, which is 155
// into row 2. A hit with kNone is on an item but in no box, while nullopt means no item at all.
struct HitCase {
  const char* name;
  Point point;
  int scroll;
  std::optional<ListHit> expected;
};

// 220 wide, 3 slides, items 170 high.
const HitCase kHitCases[] = {
    {"Thumbnail", {50, 50}, 0, ListHit{0, ItemPart::kNone}},
    {"DurationBox", {160, 80}, 0, ListHit{0, ItemPart::kDuration}},
    {"DurationBoxRightEdgeIsOutside", {200, 80}, 0, ListHit{0, ItemPart::kNone}},
    {"TransitionDurationOfSecondItem",
     {170, 170 + 155},
     0,
     ListHit{1, ItemPart::kTransitionDuration}},
    {"TransitionBarScrolled", {30, 155}, 340, ListHit{2, ItemPart::kTransition}},
    {"BelowTheLastItem", {30, 10}, 510, std::nullopt},
    {"AboveTheList", {30, -5}, 0, std::nullopt},
};

class Hits : public ::testing::TestWithParam<HitCase> {};

TEST_P(Hits, FindTheSlideAndTheBox) {
  const HitCase& c = GetParam();
  EXPECT_EQ(HitTest(c.point, {170, 600, c.scroll}, 220, 3), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Points, Hits, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a label the bar spans x 23 to 143. With the label ending at 80, x 100 still finds the
// item but not its transition, and x 60 finds both.
TEST(HitTest, TheDrawnLabelNarrowsTheTransitionBar) {
  const Rect label{23, 150, 80, 162};
  EXPECT_EQ(HitTest({100, 155}, {170, 600, 0}, 220, 1, label), (ListHit{0, ItemPart::kNone}));
  EXPECT_EQ(HitTest({60, 155}, {170, 600, 0}, 220, 1, label), (ListHit{0, ItemPart::kTransition}));
}

}  // namespace
}  // namespace lumiframe::editing
