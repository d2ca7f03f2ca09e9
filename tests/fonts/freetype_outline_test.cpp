// Tests of ConvertOutline over hand-made FreeType outlines: where contours start, how points
// group into line and spline runs, and cubic segments as quadratic curves.
#include "fonts/freetype_outline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fake_font_face.h"

namespace lumiframe::fonts {
namespace {

using test::Units;

// Feeds small outlines, written as tagged points in whole font units, through the converter and
// compares the resulting runs. A helper lays the points out in the arrays FreeType expects and
// keeps them alive during the conversion. Line and conic cases are compared exactly; cubic cases
// check only the form and end of the curves, since the number of pieces is up to the converter's
// approximation.
constexpr char kOn = FT_CURVE_TAG_ON;
constexpr char kConic = FT_CURVE_TAG_CONIC;
constexpr char kCubic = FT_CURVE_TAG_CUBIC;

struct TaggedUnits {
  int x, y;  // whole font units
  char tag;
};

// Owns the arrays an FT_Outline points into.
class OutlineData {
 public:
  // Each contour needs at least one point, because its end is stored as the index of its last
  // point. Coordinates become FreeType's 26.6 fixed point, so 10 units are stored as 640.
  explicit OutlineData(std::vector<std::vector<TaggedUnits>> contours) {
    for (const auto& contour : contours) {
      for (const TaggedUnits& p : contour) {
        points_.push_back({p.x * 64, p.y * 64});
        tags_.push_back(p.tag);
      }
      // The index counts through the whole outline: two contours of two points each end at 1 and
      // 3.
      ends_.push_back(static_cast<short>(points_.size() - 1));
    }
  }

  // The result borrows the vectors' storage, so it is valid only while this object lives.
  FT_Outline View() {
    FT_Outline outline{};
    outline.n_contours = static_cast<short>(ends_.size());
    outline.n_points = static_cast<short>(points_.size());
    outline.points = points_.data();
    outline.tags = tags_.data();
    outline.contours = ends_.data();
    return outline;
  }

 private:
  std::vector<FT_Vector> points_;
  std::vector<char> tags_;
  std::vector<short> ends_;
};

GlyphOutline Convert(std::vector<std::vector<TaggedUnits>> contours) {
  // A named object, so that the borrowed arrays last until the conversion has returned.
  OutlineData data(std::move(contours));
  return ConvertOutline(data.View());
}

using Kind = OutlineRun::Kind;

// The closing edge from (0, 10) back to (0, 0) is left implicit and adds no point to the run.
TEST(ConvertOutline, OnCurvePointsAreOneLineRun) {
  const auto glyph = Convert({{{0, 0, kOn}, {10, 0, kOn}, {10, 10, kOn}, {0, 10, kOn}}});
  const GlyphOutline expected{
      {Units(0, 0), {{Kind::kLines, {Units(10, 0), Units(10, 10), Units(0, 10)}}}}};
  EXPECT_EQ(glyph, expected);
}

TEST(ConvertOutline, OffCurvePointsAndTheirEndAreOneSplineRun) {
  const auto glyph =
      Convert({{{0, 0, kOn}, {10, 0, kConic}, {20, 10, kConic}, {20, 20, kOn}, {0, 20, kOn}}});
  // The on-curve point implied between the two controls, (15, 5), is not written out; the run
  // keeps only the controls and the final end point.
  const GlyphOutline expected{
      {Units(0, 0),
       {{Kind::kQuadraticSpline, {Units(10, 0), Units(20, 10), Units(20, 20)}},
        {Kind::kLines, {Units(0, 20)}}}}};
  EXPECT_EQ(glyph, expected);
}

// The leading control (5, 0) is held back until the end, where it shapes the closing curve. Unlike
// a closing line, that curve names its end point, the start (10, 0).
TEST(ConvertOutline, ContourStartsAtItsFirstOnCurvePointAndCurvesBackToIt) {
  const auto glyph = Convert({{{5, 0, kConic}, {10, 0, kOn}, {10, 10, kOn}}});
  const GlyphOutline expected{
      {Units(10, 0),
       {{Kind::kLines, {Units(10, 10)}}, {Kind::kQuadraticSpline, {Units(5, 0), Units(10, 0)}}}}};
  EXPECT_EQ(glyph, expected);
}

TEST(ConvertOutline, ContourOfOffCurvePointsStartsHalfwayBetweenLastAndFirst) {
  const auto glyph =
      Convert({{{0, 10, kConic}, {10, 0, kConic}, {0, -10, kConic}, {-10, 0, kConic}}});
  // The last point (-10, 0) and the first (0, 10) have their midpoint at (-5, 5), which serves as
  // both start and end.
  const GlyphOutline expected{
      {Units(-5, 5),
       {{Kind::kQuadraticSpline,
         {Units(0, 10), Units(10, 0), Units(0, -10), Units(-10, 0), Units(-5, 5)}}}}};
  EXPECT_EQ(glyph, expected);
}

TEST(ConvertOutline, EachContourIsItsOwn) {
  const auto glyph = Convert({{{0, 0, kOn}, {4, 0, kOn}}, {{1, 1, kOn}, {2, 2, kOn}}});
  const GlyphOutline expected{{Units(0, 0), {{Kind::kLines, {Units(4, 0)}}}},
                              {Units(1, 1), {{Kind::kLines, {Units(2, 2)}}}}};
  EXPECT_EQ(glyph, expected);
}

TEST(ConvertOutline, FractionalPointsKeepTheirFraction) {
  FT_Vector point{96, -32};  // 1.5 and -0.5 units
  char tag = kOn;
  short end = 0;
  FT_Outline outline{};
  outline.n_contours = 1;
  outline.n_points = 1;
  outline.points = &point;
  outline.tags = &tag;
  outline.contours = &end;
  const GlyphOutline glyph = ConvertOutline(outline);
  ASSERT_EQ(glyph.size(), 1u);
  // 96 / 64 is 1.5 and -32 / 64 is -0.5. A contour of one point keeps its start but has nothing to
  // draw.
  EXPECT_EQ(glyph[0].start, (FixedPoint{3 * kFixedOne / 2, -kFixedOne / 2}));
  EXPECT_TRUE(glyph[0].runs.empty());
}

// Every run of a cubic segment is one quadratic curve: a control point and its end.
void ExpectQuadraticCurvesEndingAt(const std::vector<OutlineRun>& runs, FixedPoint end) {
  // Guards the call of back() below. A fatal failure leaves only this helper, and the calling test
  // goes on.
  ASSERT_FALSE(runs.empty());
  for (const OutlineRun& run : runs) {
    EXPECT_EQ(run.kind, Kind::kQuadraticSpline);
    EXPECT_EQ(run.points.size(), 2u);
  }
  EXPECT_EQ(runs.back().points.back(), end);
}

TEST(ConvertOutline, CubicSegmentBecomesQuadraticCurves) {
  const auto glyph =
      Convert({{{0, 0, kOn}, {0, 552, kCubic}, {448, 1000, kCubic}, {1000, 1000, kOn}}});
  ASSERT_EQ(glyph.size(), 1u);
  EXPECT_EQ(glyph[0].start, Units(0, 0));
  ExpectQuadraticCurvesEndingAt(glyph[0].runs, Units(1000, 1000));
  EXPECT_GT(glyph[0].runs.size(), 1u);  // a quarter bowl this large needs several
}

// No on-curve point follows the two cubic controls, so the segment must end at the contour's
// start, (0, 0), and say so explicitly.
TEST(ConvertOutline, CubicSegmentAtTheEndClosesOnTheStart) {
  const auto glyph = Convert({{{0, 0, kOn}, {100, 0, kOn}, {100, 50, kCubic}, {0, 50, kCubic}}});
  ASSERT_EQ(glyph.size(), 1u);
  ASSERT_GE(glyph[0].runs.size(), 2u);
  EXPECT_EQ(glyph[0].runs[0], (OutlineRun{Kind::kLines, {Units(100, 0)}}));
  const std::vector<OutlineRun> curves(glyph[0].runs.begin() + 1, glyph[0].runs.end());
  ExpectQuadraticCurvesEndingAt(curves, Units(0, 0));
}

// A cubic segment needs two controls. With just one between on-curve points, the tag is treated as
// conic and the curve is kept exactly, without approximation.
TEST(ConvertOutline, LoneCubicPointIsDrawnAsAConicControl) {
  const auto glyph = Convert({{{0, 0, kOn}, {5, 5, kCubic}, {10, 0, kOn}}});
  const GlyphOutline expected{
      {Units(0, 0), {{Kind::kQuadraticSpline, {Units(5, 5), Units(10, 0)}}}}};
  EXPECT_EQ(glyph, expected);
}

}  // namespace
}  // namespace lumiframe::fonts
