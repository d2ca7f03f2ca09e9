// Tests of the size rules: reduced pictures, prepared pictures and the JPEG decoder's shrink.
#include "imaging/size_plan.h"

#include <gtest/gtest.h>

namespace lumiframe::imaging {
namespace {

// Checks the size arithmetic with tables of numbers, no image files needed. One table covers
// reduced pictures, whose longer side is held to 256, one covers pictures fitted into a percentage
// of the movie frame, and one covers the shrink asked of the JPEG decoder. Each loop names its row
// with SCOPED_TRACE, so a failure tells which case broke.
struct PictureCase {
  const char* name;
  int width, height;
  PictureSize expected;
};

// Boundaries: both sides below 256, one side at 256, far larger landscape and portrait, square,
// and slivers whose short side would truncate to nothing.
constexpr PictureCase kPictureCases[] = {
    {"Landscape", 4000, 3000, {256, 192, 15.625f}}, {"Portrait", 100, 800, {32, 256, 3.125f}},
    {"SmallKept", 200, 150, {200, 150, 1.0f}},      {"JustBelowKept", 255, 255, {255, 255, 1.0f}},
    {"SideAt256", 256, 100, {256, 100, 1.0f}},      {"SquareAt256", 256, 256, {256, 256, 1.0f}},
    {"SquareLarge", 1024, 1024, {256, 256, 4.0f}},  {"JustAbove", 257, 10, {256, 9, 257.0f / 256}},
    {"WideSliver", 10000, 1, {256, 1, 39.0625f}},   {"TallSliver", 1, 10000, {1, 256, 39.0625f}},
};

// The ratio is the longer side over 256, never below 1, and divides both sides. For 4000 x 3000 it
// is 15.625, and 3000 / 15.625 = 192. For 257 x 10 the short side comes to 9.96 and is cut to 9;
// for 10000 x 1 it would be cut to 0 and is held at 1.
TEST(PlanPictureSize, FollowsTheLongerSide) {
  for (const PictureCase& c : kPictureCases) {
    SCOPED_TRACE(c.name);
    const PictureSize planned = PlanPictureSize(c.width, c.height);
    EXPECT_EQ(planned.width, c.expected.width);
    EXPECT_EQ(planned.height, c.expected.height);
    EXPECT_FLOAT_EQ(planned.reductionRatio, c.expected.reductionRatio);
  }
}

// The expected value holds whole pixels and the unrounded size side by side.
struct PreparedCase {
  const char* name;
  int width, height, percent, frameWidth, frameHeight;
  PreparedSize expected;
};

// In the last row the factor is 640 / 3000, so the height is 213.33: the file gets 213 rows while
// preparedHeight keeps the fraction.
constexpr PreparedCase kPreparedCases[] = {
    {"WideAtFullFrame", 2000, 1000, 100, 640, 480, {640, 320, 640.0f, 320.0f}},
    {"WideAtOneAndAHalf", 2000, 1000, 150, 640, 480, {960, 480, 960.0f, 480.0f}},
    {"SmallKept", 400, 300, 100, 640, 480, {400, 300, 400.0f, 300.0f}},
    {"ExactFitKept", 640, 480, 100, 640, 480, {640, 480, 640.0f, 480.0f}},
    {"NeverEnlarged", 400, 300, 500, 640, 480, {400, 300, 400.0f, 300.0f}},
    {"TallReducedByHeight", 1000, 2000, 100, 640, 480, {240, 480, 240.0f, 480.0f}},
    // Too large one way only still shrinks both ways by the one factor.
    {"WideBandShrinksBoth", 1280, 100, 100, 640, 480, {640, 50, 640.0f, 50.0f}},
    {"FractionReportedUntruncated", 3000, 1000, 100, 640, 480, {640, 213, 640.0f, 213.33333f}},
};

TEST(PlanPreparedSize, FitsThePercentOfTheFrameWithoutEnlarging) {
  for (const PreparedCase& c : kPreparedCases) {
    SCOPED_TRACE(c.name);
    auto planned = PlanPreparedSize(c.width, c.height, c.percent, c.frameWidth, c.frameHeight);
    ASSERT_TRUE(planned.Ok()) << planned.GetError().message;
    EXPECT_EQ(planned.Value().width, c.expected.width);
    EXPECT_EQ(planned.Value().height, c.expected.height);
    EXPECT_FLOAT_EQ(planned.Value().preparedWidth, c.expected.preparedWidth);
    EXPECT_FLOAT_EQ(planned.Value().preparedHeight, c.expected.preparedHeight);
  }
}

// Each row spoils one input and leaves the others usable, so the refusal can be put down to that
// input.
TEST(PlanPreparedSize, RefusesSizesThatLeaveNoPixel) {
  const struct {
    const char* name;
    int width, height, percent, frameWidth, frameHeight;
  } cases[] = {
      {"ZeroPercent", 2000, 1000, 0, 640, 480},
      {"NegativePercent", 2000, 1000, -5, 640, 480},
      {"NoFrame", 2000, 1000, 100, 0, 480},
      {"NoPhoto", 0, 1000, 100, 640, 480},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto planned = PlanPreparedSize(c.width, c.height, c.percent, c.frameWidth, c.frameHeight);
    ASSERT_FALSE(planned.Ok());
    EXPECT_EQ(planned.GetError().kind, base::ErrorKind::kInvalidInput);
  }
}

// The answer is the largest of 1, 2, 4 and 8 that is at most half the factor, and 1 for small
// factors. So 15.9 gives 4, as 8 needs 16, and 100 stops at 8. The 15.625 of the 4000 x 3000
// picture gives 4, leaving about 3.9 to the resampler.
TEST(JpegLoadShrink, LeavesAtLeastHalfTheReductionToTheResampler) {
  const struct {
    double factor;
    int shrink;
  } cases[] = {{0.5, 1}, {1.0, 1},  {3.99, 1}, {4.0, 2},    {7.99, 2},
               {8.0, 4}, {15.9, 4}, {16.0, 8}, {15.625, 4}, {100.0, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    EXPECT_EQ(JpegLoadShrink(c.factor), c.shrink);
  }
}

}  // namespace
}  // namespace lumiframe::imaging
