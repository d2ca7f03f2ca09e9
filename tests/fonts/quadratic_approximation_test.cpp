// Tests of ApproximateCubic: the quadratic curves stay within the tolerance of the cubic curve.
#include "fonts/quadratic_approximation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumiframe::fonts {
namespace {

struct CubicCase {
  const char* name;
  CurvePoint p0, p1, p2, p3;
};

CurvePoint CubicAt(const CubicCase& c, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
  return {a * c.p0.x + b * c.p1.x + d * c.p2.x + e * c.p3.x,
          a * c.p0.y + b * c.p1.y + d * c.p2.y + e * c.p3.y};
}

CurvePoint QuadraticAt(CurvePoint from, const QuadraticCurve& q, double t) {
  const double u = 1 - t;
  return {u * u * from.x + 2 * u * t * q.control.x + t * t * q.end.x,
          u * u * from.y + 2 * u * t * q.control.y + t * t * q.end.y};
}

// The distance from p to the cubic, to within the sampling step.
double DistanceToCubic(const CubicCase& c, CurvePoint p) {
  double best = INFINITY;
  constexpr int kSamples = 4000;
  for (int i = 0; i <= kSamples; ++i) {
    const CurvePoint q = CubicAt(c, static_cast<double>(i) / kSamples);
    best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
  }
  return best;
}

// Shapes a font's cubic segments take: a gentle arc, a quarter circle of a large bowl, an S,
// a loop-like overshoot and a degenerate straight line (in font units of a 1024 em).
const CubicCase kCubics[] = {
    {"GentleArc", {0, 0}, {30, 10}, {70, 10}, {100, 0}},
    {"QuarterBowl", {0, 0}, {0, 552}, {448, 1000}, {1000, 1000}},
    {"SCurve", {0, 0}, {600, 0}, {-100, 700}, {500, 700}},
    {"Overshoot", {0, 0}, {900, 400}, {-400, 400}, {500, 0}},
    {"Straight", {0, 0}, {10, 10}, {20, 20}, {30, 30}},
};

class ApproximateCubicOf : public testing::TestWithParam<CubicCase> {};

void PrintTo(const CubicCase& c, std::ostream* os) { *os << c.name; }

TEST_P(ApproximateCubicOf, StaysWithinTheTolerance) {
  const CubicCase& c = GetParam();
  constexpr double kTolerance = 0.5;
  const auto curves = ApproximateCubic(c.p0, c.p1, c.p2, c.p3, kTolerance);
  ASSERT_FALSE(curves.empty());
  EXPECT_DOUBLE_EQ(curves.back().end.x, c.p3.x);
  EXPECT_DOUBLE_EQ(curves.back().end.y, c.p3.y);
  CurvePoint from = c.p0;
  for (const QuadraticCurve& q : curves) {
    for (double t = 0; t <= 1; t += 0.125) {
      EXPECT_LE(DistanceToCubic(c, QuadraticAt(from, q, t)), kTolerance + 0.05);
    }
    from = q.end;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ApproximateCubicOf, testing::ValuesIn(kCubics),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ApproximateCubic, QuadraticWrittenAsCubicIsOneCurveWithItsControlPoint) {
  // The quadratic (0, 0), (60, 90), (120, 0) raised to a cubic: controls at 2/3 toward (60, 90).
  const auto curves = ApproximateCubic({0, 0}, {40, 60}, {80, 60}, {120, 0}, 0.5);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_DOUBLE_EQ(curves[0].control.x, 60);
  EXPECT_DOUBLE_EQ(curves[0].control.y, 90);
}

TEST(ApproximateCubic, TighterToleranceGivesMoreCurves) {
  const auto coarse = ApproximateCubic({0, 0}, {0, 552}, {448, 1000}, {1000, 1000}, 4);
  const auto fine = ApproximateCubic({0, 0}, {0, 552}, {448, 1000}, {1000, 1000}, 0.25);
  EXPECT_LT(coarse.size(), fine.size());
}

TEST(ApproximateCubic, NonFinitePointsEndWithoutRunningAway) {
  const auto curves = ApproximateCubic({0, 0}, {NAN, 0}, {1, 1}, {2, 2}, 0.5);
  EXPECT_EQ(curves.size(), 1u);
}

}  // namespace
}  // namespace lumiframe::fonts
