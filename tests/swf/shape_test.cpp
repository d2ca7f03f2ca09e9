// Tests of Shape drawing and its DefineShape3 encoding.
#include "swf/shape.h"

#include <gtest/gtest.h>

#include <cmath>

#include "movie_test_support.h"
#include "swf/control_tags.h"
#include "swf/shape_encoding.h"

namespace lumiframe::swf {
namespace {

using test::ReadShapeRecord;

// Draws shapes through the pixel-based pen calls and checks the DefineShape3 data they turn into,
// in twips. Two shapes are compared with fixed bytes. Most others go through ReadBack, which wraps
// the encoded shape in a one-frame movie and parses it, and Outline then adds up the relative
// edges into absolute points. Those tests cover style selection, bounds, circles and the splitting
// of edges too long for their fields.
std::vector<std::uint8_t> Encode(const Shape& shape, std::uint16_t id = 1) {
  // Every bitmap resolves to character id 1, which appears as "01 00" after the fill type 41 in
  // the bitmap test.
  return EncodeDefineShape3(id, shape, [](const Bitmap&) -> std::uint16_t { return 1; });
}

// Parses a DefineShape3 body through a one-shape movie: the reader is the oracle for geometry.
test::ReadShape ReadBack(const Shape& shape) {
  const auto bytes = MovieBytes(
      [&](BitWriter& out) {
        // Encode's default id is 1, and that is the key looked up in the parsed movie below.
        WriteTag(out, TagCode::kDefineShape3, Encode(shape), TagHeaderForm::kLong);
        WriteShowFrame(out);
        WriteEnd(out);
      },
      1);
  auto movie = test::ReadSwf(bytes);
  EXPECT_TRUE(movie.Ok()) << (movie.Ok() ? "" : movie.GetError().message);
  return movie.Ok() ? movie.Value().shapes.at(1) : test::ReadShape{};
}

// The end points of every edge, starting from the first move.
std::vector<std::pair<std::int32_t, std::int32_t>> Outline(const test::ReadShape& shape) {
  std::vector<std::pair<std::int32_t, std::int32_t>> points;
  std::int32_t x = 0, y = 0;
  for (const auto& r : shape.records) {
    // A move is absolute and replaces the position, whereas edges are offsets from it.
    if (r.moveTo) std::tie(x, y) = *r.moveTo;
    if (r.kind == ReadShapeRecord::Kind::kStraight) x += r.dx, y += r.dy;
    // The anchor's offset is relative to the control point, so both offsets add up to the curve's
    // end.
    if (r.kind == ReadShapeRecord::Kind::kCurve) x += r.dx + r.anchorDx, y += r.dy + r.anchorDy;
    // A record without an edge adds a point too, so one move followed by n edges gives n + 1
    // points.
    points.emplace_back(x, y);
  }
  return points;
}

TEST(Shape, BlueSquareMatchesCheckedBytes) {
  Shape shape;
  // Right fill is the format's fill1 and left fill its fill0. Fill indices start at 1, as 0 means
  // no fill.
  shape.SetRightFill(shape.AddSolidFill({0, 0, 255, 255}));
  shape.MovePenTo(0, 0);
  shape.DrawLineTo(100, 0);
  shape.DrawLineTo(100, 100);
  shape.DrawLineTo(0, 100);
  shape.DrawLineTo(0, 0);
  EXPECT_EQ(Hex(Encode(shape)),
            "01 00 60 00 3E 80 00 3E 80 01 00 00 00 FF FF 00 10 14 27 A1 F4 3A 5F 43 A2 0C 3A "
            "60 C0 00");
}

TEST(Shape, BitmapFillMatchesCheckedBytes) {
  // A 160x120 picture: the writer's bitmap shape, with the bitmap as id 1 and the shape as id 2.
  auto bitmap = std::make_shared<const Bitmap>("unused.jpg", 0, 160, 120);
  Shape shape;
  // A bitmap fill is measured in twips, so its matrix scales by 20 (D9 40 00 05 00 00 00) to show
  // one picture pixel per shape pixel.
  shape.SetRightFill(shape.AddBitmapFill(bitmap));
  shape.MovePenTo(0, 0);
  shape.DrawLineTo(160, 0);
  shape.DrawLineTo(160, 120);
  shape.DrawLineTo(0, 120);
  shape.DrawLineTo(0, 0);
  EXPECT_EQ(Hex(Encode(shape, 2)),
            "02 00 68 00 19 00 00 04 B0 00 01 41 01 00 D9 40 00 05 00 00 00 00 10 14 27 B1 90 1D "
            "A9 60 EC 9C 07 6D A8 00");
}

TEST(Shape, LineStylesAndBoundsIncludeHalfTheWidestLine) {
  Shape shape;
  shape.SetLine(2, {1, 2, 3, 4});
  shape.SetLeftFill(shape.AddSolidFill({9, 9, 9, 255}));
  shape.MovePenTo(10, 10);
  shape.DrawLineTo(20, 30);
  const auto read = ReadBack(shape);
  // The line runs from (200, 200) to (400, 600) twips and is 40 wide, so each side moves out by
  // 20. The order is xMin, xMax, yMin, yMax.
  EXPECT_EQ(read.bounds, (test::ReadRect{180, 420, 180, 620}));
  ASSERT_EQ(read.lines.size(), 1u);
  EXPECT_EQ(read.lines[0].first, 40);
  EXPECT_EQ(read.lines[0].second, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  ASSERT_FALSE(read.records.empty());
  EXPECT_EQ(read.records[0].fill0, 1u);
  EXPECT_EQ(read.records[0].line, 1u);
  // The right fill was never set, so the record must leave it out instead of writing 0.
  EXPECT_FALSE(read.records[0].fill1.has_value());
}

TEST(Shape, ZeroWidthLineIsAHairlineAndANegativeWidthSelectsNone) {
  struct Case {
    double width;
    std::size_t lines;
    unsigned selected;
  };
  for (const Case c : {Case{0, 1, 1}, Case{-1, 0, 0}}) {
    SCOPED_TRACE(c.width);
    Shape shape;
    shape.SetLine(c.width, {1, 2, 3, 4});
    shape.MovePenTo(0, 0);
    shape.DrawLineTo(5, 5);
    const auto read = ReadBack(shape);
    ASSERT_EQ(read.lines.size(), c.lines);
    // With a negative width no style exists, so there is no first line to look at.
    if (c.lines) {
      EXPECT_EQ(read.lines[0].first, 0);
    }
    EXPECT_EQ(read.records[0].line, c.selected);
  }
}

TEST(Shape, FillIndexThatNamesNoFillSelectsNone) {
  Shape shape;
  shape.AddSolidFill({});
  shape.SetRightFill(7);
  // One fill was added, so 1 is the only index that names one. Setting the fill records a style
  // change by itself, with no move or edge needed.
  EXPECT_EQ(std::get<StyleChangeRecord>(shape.Records()[0]).fill1, 0);
}

TEST(Shape, LongEdgesAreSplitIntoFittingPieces) {
  Shape shape;
  shape.MovePenTo(0, 0);
  shape.DrawLineTo(10000, 1);  // 200000 twips: four pieces of at most 65535
  const auto read = ReadBack(shape);
  const auto points = Outline(read);
  // 200000 / 65535 is a little over 3, so four pieces, plus the point of the first move.
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points.back(), (std::pair<std::int32_t, std::int32_t>{200000, 20}));
  for (const auto& r : read.records) {
    EXPECT_LE(std::abs(r.dx), 65535);
    EXPECT_LE(std::abs(r.dy), 65535);
  }
}

TEST(Shape, CircleIsEightCurvesAroundThePen) {
  Shape shape;
  shape.SetRightFill(shape.AddSolidFill({}));
  shape.MovePenTo(100, 50);
  shape.DrawCircle(40);
  const auto read = ReadBack(shape);
  const auto points = Outline(read);
  int curves = 0;
  for (const auto& r : read.records) curves += r.kind == ReadShapeRecord::Kind::kCurve;
  EXPECT_EQ(curves, 8);
  // Every anchor lies on the circle, and the outline closes where it started.
  for (std::size_t i = 1; i < points.size(); ++i) {
    // The pen position (100, 50) is the centre, (2000, 1000) in twips, and the radius is 800. The
    // tolerance allows for anchors rounded to whole twips.
    const double dx = points[i].first - 2000.0, dy = points[i].second - 1000.0;
    EXPECT_NEAR(std::hypot(dx, dy), 800.0, 1.5);
  }
  // This is the rightmost point, 2000 + 800, and the match is exact: rounding in the relative
  // offsets must not add up around the circle.
  EXPECT_EQ(points.back(), (std::pair<std::int32_t, std::int32_t>{2800, 1000}));
  EXPECT_EQ(read.bounds.xMin, 1200);
  EXPECT_EQ(read.bounds.xMax, 2800);
  EXPECT_GE(read.bounds.yMax, 1800);  // control points reach a little beyond the circle
}

TEST(Shape, HugeCirclesAreSplitIntoFittingCurves) {
  Shape shape;
  shape.MovePenTo(0, 0);
  shape.DrawCircle(20000);  // 400000 twips of radius
  const auto read = ReadBack(shape);
  const auto points = Outline(read);
  // Eight curves and one style change would make nine records. At this radius an eighth of the
  // circle spans more than one curve's offsets can hold, so there must be more.
  EXPECT_GT(read.records.size(), 9u);
  for (const auto& r : read.records) {
    EXPECT_LE(std::abs(r.dx), 65535);
    EXPECT_LE(std::abs(r.anchorDx), 65535);
  }
  // The end may be a few twips off here.
  EXPECT_NEAR(points.back().first, 400000, 4);
  EXPECT_NEAR(points.back().second, 0, 4);
}

TEST(Shape, EmptyShapeHasEmptyBounds) {
  const auto read = ReadBack(Shape{});
  // With no points to measure, the bounds must come out as the default rectangle.
  EXPECT_EQ(read.bounds, test::ReadRect{});
  EXPECT_TRUE(read.records.empty());
}

}  // namespace
}  // namespace lumiframe::swf
