// Tests of EncodeGlyphShape: the record bits of moves, edges and curves, and the rules that keep
// every edge longer than zero.
#include "fonts/glyph_shape.h"

#include <gtest/gtest.h>

#include "bit_string.h"
#include "fake_font_face.h"

namespace lumiframe::fonts {
namespace {

using test::BytesFromBits;
using test::Units;

std::vector<std::uint8_t> Encode(const GlyphOutline& outline) {
  BitWriter shapes;
  EncodeGlyphShape(outline, shapes);
  return shapes.Bytes();
}

Contour LinesContour(FixedPoint start, std::vector<FixedPoint> points) {
  return {start, {{OutlineRun::Kind::kLines, std::move(points)}}};
}

// The glyph header and the first move's flags, which every shape starts with.
constexpr std::string_view kHeader = "0001 0000 |";
constexpr std::string_view kFirstMoveFlags = "0 0 0 1 0 1 |";
constexpr std::string_view kEnd = "| 000000";

std::string Shape(std::initializer_list<std::string_view> parts) {
  std::string bits;
  for (std::string_view part : parts) bits.append(part).append(" ");
  return bits;
}

TEST(GlyphShape, EmptyGlyphIsTheFourBytesOfAMoveToTheOrigin) {
  EXPECT_EQ(Encode({}), (std::vector<std::uint8_t>{0x10, 0x14, 0x24, 0x00}));
}

TEST(GlyphShape, FirstMoveIsAbsoluteWithFillStyleOne) {
  // Contour at (3, 5) y up, so (3, -5) in the shape: 4 bits each; closed by a zero-length edge
  // that moves one unit right.
  const auto bytes = Encode({LinesContour(Units(3, 5), {})});
  EXPECT_EQ(bytes, BytesFromBits(Shape({kHeader, kFirstMoveFlags, "00100 0011 1011 | 1",
                                        "| 11 0000 0 0 01", kEnd})));
}

TEST(GlyphShape, LaterMovesSelectNoStyle) {
  const auto bytes = Encode({LinesContour(Units(0, 0), {}), LinesContour(Units(1, 0), {})});
  EXPECT_EQ(bytes,
            BytesFromBits(Shape({kHeader, kFirstMoveFlags, "00001 0 0 | 1", "| 11 0000 0 0 01",
                                 "| 0 0 0 0 0 1 00010 01 00", "| 11 0000 0 0 01", kEnd})));
}

TEST(GlyphShape, StraightEdgesAreVerticalHorizontalOrGeneral) {
  // (0, 0) -> (0, 2) vertical, -> (3, 2) horizontal, -> (0, 0) general; y is negated.
  const auto bytes = Encode({LinesContour(Units(0, 0), {Units(0, 2), Units(3, 2)})});
  EXPECT_EQ(bytes, BytesFromBits(Shape({kHeader, kFirstMoveFlags, "00001 0 0 | 1",
                                        "| 11 0001 0 1 110",    // dy = -2 in 3 bits
                                        "| 11 0001 0 0 011",    // dx = 3 in 3 bits
                                        "| 11 0001 1 101 010",  // dx = -3, dy = 2
                                        kEnd})));
}

TEST(GlyphShape, ZeroLengthEdgeMovesOneUnitRight) {
  // An edge from (10, 10) to (10, 10) becomes an edge to (11, 10), and the pen stays there: the
  // closing edge back to (10, 10) then runs one unit left.
  const auto bytes = Encode({LinesContour(Units(10, 10), {Units(10, 10)})});
  EXPECT_EQ(bytes, BytesFromBits(Shape({kHeader, kFirstMoveFlags, "00101 01010 10110 | 1",
                                        "| 11 0000 0 0 01",  // dx = 1
                                        "| 11 0000 0 0 11",  // dx = -1
                                        kEnd})));
}

TEST(GlyphShape, ThreePointSplineGivesTwoCurvesWithTheMidpointAnchor) {
  // From (0, 0): control (4, 0) anchored at the midpoint (4, 4) of (4, 0) and (4, 8); then
  // control (4, 8) anchored at (0, 8); then the closing edge down to the start.
  const Contour contour{
      Units(0, 0), {{OutlineRun::Kind::kQuadraticSpline, {Units(4, 0), Units(4, 8), Units(0, 8)}}}};
  EXPECT_EQ(Encode({contour}),
            BytesFromBits(Shape({kHeader, kFirstMoveFlags, "00001 0 0 | 1",
                                 "| 10 0010 0100 0000 0000 1100",  // (4, 0), then (0, -4)
                                 "| 10 0010 0000 1100 1100 0000",  // (0, -4), then (-4, 0)
                                 "| 11 0011 0 1 01000",            // dy = 8 in 5 bits
                                 kEnd})));
}

TEST(GlyphShape, MidpointsRoundTowardZero) {
  // Control (-1, -3) and next point (-2, -6), y up: in the shape (-1, 3) and (-2, 6), whose
  // midpoint is (-3 / 2, 9 / 2) = (-1, 4), rounded toward zero (flooring would give -2).
  const Contour contour{
      Units(0, 0),
      {{OutlineRun::Kind::kQuadraticSpline, {Units(-1, -3), Units(-2, -6), Units(0, -6)}}}};
  const auto bytes = Encode({contour});
  const auto expected =
      BytesFromBits(Shape({kHeader, kFirstMoveFlags, "00001 0 0 | 1",
                           "| 10 0001 111 011 000 001",  // control (-1, 3); anchor (-1, 4)
                           "| 10 0001 111 010 010 000",  // control (-2, 6); anchor (0, 6)
                           "| 11 0010 0 1 1010",         // back to (0, 0): dy = -6
                           kEnd}));
  EXPECT_EQ(bytes, expected);
}

TEST(GlyphShape, CurveControlAtThePenAndAnchorAtTheControlMoveRight) {
  // A spline from (0, 0) with control (0, 0) and end (1, 0): the control moves to (1, 0), then
  // the anchor, equal to the moved control, to (2, 0).
  const Contour contour{Units(0, 0),
                        {{OutlineRun::Kind::kQuadraticSpline, {Units(0, 0), Units(1, 0)}}}};
  EXPECT_EQ(Encode({contour}),
            BytesFromBits(Shape({kHeader, kFirstMoveFlags, "00001 0 0 | 1",
                                 "| 10 0000 01 00 01 00",  // control +1, anchor +1
                                 "| 11 0001 0 0 110",      // back: dx = -2
                                 kEnd})));
}

TEST(GlyphShape, CoordinatesAreFlooredFixedPoint) {
  // 2.75 floors to 2 and -0.25 to -1 (so y = 1 in the shape).
  const FixedPoint p{2 * kFixedOne + 3 * kFixedOne / 4, -kFixedOne / 4};
  EXPECT_EQ(Encode({LinesContour(p, {})}),
            BytesFromBits(
                Shape({kHeader, kFirstMoveFlags, "00011 010 001 | 1", "| 11 0000 0 0 01", kEnd})));
}

TEST(GlyphShape, EachGlyphStartsOnAByteBoundary) {
  BitWriter shapes;
  shapes.WriteBits(1, 3);
  EncodeGlyphShape({}, shapes);
  EXPECT_EQ(shapes.Bytes(), (std::vector<std::uint8_t>{0x20, 0x10, 0x14, 0x24, 0x00}));
}

}  // namespace
}  // namespace lumiframe::fonts
