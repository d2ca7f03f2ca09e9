// Tests of the transition families' geometry at 640 by 480: where each moves, scales, turns or
// fades its clips and masks in chosen frames, and the shapes of the masks it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "builder/transition_families.h"
#include "builder_test_support.h"
#include "vocabulary/transition_catalogue.h"

namespace lumiframe::builder {
namespace {

class TransitionGeometryTest : public BuilderTest {
 protected:
  // The transition alone between two empty clips, saved and read back; frame i of the
  // transition is frames[i - 1].
  test::ReadMovie Run(int id, int rate, std::int64_t duration) {
    BuilderState state;
    state.values.frameWidth = 640;
    state.values.frameHeight = 480;
    state.values.frameRate = rate;
    state.currentSlide = 1;  // not the last slide: no jump back to the first
    state.totalSlides = 2;
    state.movie.SetDimension(640, 480);
    auto lower = std::make_shared<swf::MovieClip>();
    lower->NextFrame();
    auto upper = std::make_shared<swf::MovieClip>();
    upper->NextFrame();
    const vocabulary::TransitionRow* row = vocabulary::FindTransition(id);
    EXPECT_NE(row, nullptr);
    if (row != nullptr) BuildTransition(state, *row, {lower, upper}, duration);
    state.CloseFrame();  // shows the removals
    EXPECT_TRUE(state.movie.Save(Output(), {}).Ok());
    auto read = test::ReadSwfFile(Output());
    EXPECT_TRUE(read.Ok());
    return read.Ok() ? std::move(read).Value() : test::ReadMovie{};
  }
};

const test::ReadPlacement* At(const test::ReadFrame& frame, int depth) {
  for (const auto& p : frame.placements) {
    if (p.depth == depth) return &p;
  }
  return nullptr;
}

TEST_F(TransitionGeometryTest, ItemsStandWhereTheFamilySaysInChosenFrames) {
  struct Case {
    const char* name;
    int id, rate;
    int depth, frame;
    double x, y, scaleX, scaleY;  // pixels
  };
  const double twelfth = 1.0 / 12;
  const Case cases[] = {
      {"Cover Left first", 32821, 12, 5006, 1, 586.67, 0, 1, 1},
      {"Cover Left last", 32821, 12, 5006, 12, 0, 0, 1, 1},
      {"Cover Right Down first", 32824, 12, 5006, 1, -586.67, -440, 1, 1},
      {"Uncover Left first", 32898, 12, 5006, 1, -53.33, 0, 1, 1},
      {"Uncover Left last", 32898, 12, 5006, 12, -640, 0, 1, 1},
      {"Uncover Up last", 32887, 12, 5006, 12, 0, -480, 1, 1},
      {"Push Left incoming first", 32835, 12, 5006, 1, 586.67, 0, 1, 1},
      {"Push Left outgoing first", 32835, 12, 1006, 1, -53.33, 0, 1, 1},
      {"Push Down outgoing last", 32836, 12, 1006, 12, 0, 480, 1, 1},
      {"Box Out first", 32806, 12, 5006, 1, 293, 220, twelfth, twelfth},
      {"Box Out last", 32806, 12, 5006, 12, 0, 0, 1, 1},
      {"Box In first", 32805, 12, 5006, 1, 0, 0, 1, 1},
      {"Box In last", 32805, 12, 5006, 12, 293, 220, twelfth, twelfth},
      {"Split Horizontal In first", 32855, 12, 5006, 1, 0, 20, 1, 1},
      {"Split Horizontal In last", 32855, 12, 5006, 12, 0, 240, 1, twelfth},
      {"Split Horizontal Out first", 32856, 12, 5006, 1, 0, 220, 1, twelfth},
      {"Split Horizontal Out last", 32856, 12, 5006, 12, 0, 0, 1, 1},
      {"Split Vertical Out first", 32858, 12, 5006, 1, 293, 0, twelfth, 1},
      {"Strips Left Down first", 32868, 10, 5006, 1, 512, 0, 1, 1},
      {"Strips Left Down fifth", 32868, 10, 5006, 5, 0, 0, 1, 1},
      {"Strips Left Down last", 32868, 10, 5006, 10, -640, 0, 1, 1},
      {"Strips Right Up first", 32871, 10, 5006, 1, -512, 0, 1, 1},
      {"Wipe Right first", 32896, 8, 5006, 1, 80, 0, 1, 1},
      {"Wipe Right fourth", 32896, 8, 5006, 4, 320, 0, 1, 1},
      {"Wipe Right last", 32896, 8, 5006, 8, 640, 0, 1, 1},
      {"Wipe Up first", 32897, 8, 5006, 1, 0, -60, 1, 1},
      {"Circle first", 32844, 12, 5006, 1, 293, 220, twelfth, twelfth},
      {"Circle last", 32844, 12, 5006, 12, 0, 0, 1, 1},
      {"Diamond first", 32845, 12, 5006, 1, 293.33, 220, twelfth, twelfth},
      {"Diamond middle", 32845, 12, 5006, 6, 160, 120, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = Run(c.id, c.rate, 100);
    ASSERT_GE(read.frames.size(), static_cast<std::size_t>(c.frame));
    // An item that did not move in this frame keeps the matrix of the frame where it last did.
    const test::ReadPlacement* placement = nullptr;
    for (int f = c.frame; f >= 1 && placement == nullptr; --f) {
      const auto* p = At(read.frames[f - 1], c.depth);
      if (p != nullptr && p->matrix) placement = p;
    }
    ASSERT_NE(placement, nullptr);
    EXPECT_NEAR(placement->matrix->translateX, c.x * 20, 1.5);
    EXPECT_NEAR(placement->matrix->translateY, c.y * 20, 1.5);
    EXPECT_NEAR(placement->matrix->scaleX, c.scaleX, 1e-4);
    EXPECT_NEAR(placement->matrix->scaleY, c.scaleY, 1e-4);
  }
}

TEST_F(TransitionGeometryTest, FadeRaisesTheIncomingAlphaOnAQuadraticCurve) {
  const auto read = Run(30002, 4, 100);
  ASSERT_EQ(read.frameCount, 5);
  const int expected[] = {16, 64, 144, 256};  // 0.0625, 0.25, 0.5625 and 1 in 8.8
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    const auto* upper = At(read.frames[i], 5006);
    ASSERT_TRUE(upper && upper->colour && upper->colour->mult);
    EXPECT_EQ((*upper->colour->mult)[3], expected[i]);
    EXPECT_FALSE(At(read.frames[i], 1006) != nullptr && At(read.frames[i], 1006)->colour);
  }
}

// Newsflash turns the incoming clip one full turn counter-clockwise while it grows from 1% to
// full size, its centre staying on the picture's centre.
TEST_F(TransitionGeometryTest, NewsflashSpinsAndGrowsAboutTheCentre) {
  const auto read = Run(32829, 12, 100);
  ASSERT_EQ(read.frameCount, 13);
  for (int i = 1; i <= 12; ++i) {
    SCOPED_TRACE(i);
    const auto* upper = At(read.frames[i - 1], 5006);
    ASSERT_TRUE(upper && upper->matrix);
    const auto& m = *upper->matrix;
    const double t = 0.01 + 0.99 / 12 * i;
    const double angle = i * 30 * std::numbers::pi / 180;
    EXPECT_NEAR(m.scaleX, t * std::cos(angle), 1e-3);
    EXPECT_NEAR(m.rotateSkew0, -t * std::sin(angle), 1e-3);  // right turns towards up
    const double centreX = (m.scaleX * 320 + m.rotateSkew1 * 240) * 20 + m.translateX;
    const double centreY = (m.rotateSkew0 * 320 + m.scaleY * 240) * 20 + m.translateY;
    EXPECT_NEAR(centreX, 320 * 20, 20);
    EXPECT_NEAR(centreY, 240 * 20, 20);
  }
}

// The points the pen moves to in the mask shape at depth 5006 in frame i, in twips.
std::vector<std::pair<std::int32_t, std::int32_t>> MaskMoves(const test::ReadMovie& read,
                                                             int frame) {
  std::vector<std::pair<std::int32_t, std::int32_t>> moves;
  const test::ReadPlacement* mask = nullptr;
  for (int f = frame; f >= 1 && mask == nullptr; --f) {
    const auto* p = At(read.frames[f - 1], 5006);
    if (p != nullptr && p->characterId) mask = p;
  }
  if (mask == nullptr || !read.shapes.contains(*mask->characterId)) return moves;
  for (const auto& record : read.shapes.at(*mask->characterId).records) {
    if (record.moveTo) moves.push_back(*record.moveTo);
  }
  return moves;
}

TEST_F(TransitionGeometryTest, MasksAreDrawnWithTheFamilysOutline) {
  struct Case {
    const char* name;
    int id, frame;
    std::pair<std::int32_t, std::int32_t> move;  // one point the pen moves to, twips
    std::size_t moves;                           // how many moves the mask has
  };
  const Case cases[] = {
      {"Circle of radius 400 from its rightmost point", 32844, 1, {720 * 20, 240 * 20}, 1},
      {"Blinds Horizontal: the fourth band", 32801, 6, {0, 240 * 20}, 6},
      {"Blinds Vertical: the second band", 32900, 6, {2133, 0}, 6},
      {"Checkerboard Across: odd rows start half a cell out", 32810, 12, {-1067, 1600}, 39},
      {"Checkerboard Down: odd columns start half a cell up", 32811, 12, {2133, -800}, 39},
      {"Plus: the bar at half its width", 32846, 6, {160 * 20, 0}, 3},
      {"Diamond: its left corner", 32845, 1, {-320 * 20, 240 * 20}, 1},
      {"Strips Left Down: the solid part's edge", 32868, 1, {1280 * 20, 0}, 1},
      {"Strips Right Down: the solid part's edge", 32870, 1, {-640 * 20, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = Run(c.id, 12, 100);
    const auto moves = MaskMoves(read, c.frame);
    EXPECT_EQ(moves.size(), c.moves);
    EXPECT_NE(std::find(moves.begin(), moves.end(), c.move), moves.end());
  }
}

TEST_F(TransitionGeometryTest, BandsGrowTheirShareEachFrame) {
  // Blinds Horizontal over 12 frames at 480 pixels: each band is 40 pixels tall at frame 6.
  const auto read = Run(32801, 12, 100);
  const auto* mask = At(read.frames[5], 5006);
  ASSERT_TRUE(mask && mask->characterId);
  const auto& records = read.shapes.at(*mask->characterId).records;
  const auto firstEdge = std::find_if(records.begin(), records.end(), [](const auto& r) {
    return r.kind == test::ReadShapeRecord::Kind::kStraight;
  });
  ASSERT_NE(firstEdge, records.end());
  EXPECT_EQ(firstEdge->dy, 800);
}

TEST_F(TransitionGeometryTest, TooShortATransitionAddsNoFrame) {
  for (const vocabulary::TransitionRow& row : vocabulary::TransitionRows().subspan(1)) {
    SCOPED_TRACE(vocabulary::TransitionDisplayName(row));
    const auto read = Run(row.id, 12, 5);  // 0.6 frames
    EXPECT_EQ(read.frameCount, 1);         // only the empty frame a saved movie always has
    EXPECT_TRUE(read.frames[0].actions.empty());
  }
}

}  // namespace
}  // namespace lumiframe::builder
