// ApproximateCubic: quadratic curves that follow a cubic curve within a given distance.
#include "fonts/quadratic_approximation.h"

#include <cmath>

namespace lumiframe::fonts {
namespace {

struct Cubic {
  CurvePoint p0, p1, p2, p3;
};

CurvePoint Mid(CurvePoint a, CurvePoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The quadratic with control (3 (p1 + p2) - (p0 + p3)) / 4 strays from the cubic by at most
// sqrt(3) / 36 times the length of p3 - 3 p2 + 3 p1 - p0 (the cubic's third difference).
double QuadraticError(const Cubic& c) {
  const double dx = c.p3.x - 3 * c.p2.x + 3 * c.p1.x - c.p0.x;
  const double dy = c.p3.y - 3 * c.p2.y + 3 * c.p1.y - c.p0.y;
  return std::sqrt(3.0) / 36.0 * std::hypot(dx, dy);
}

QuadraticCurve BestQuadratic(const Cubic& c) {
  return {{(3 * (c.p1.x + c.p2.x) - (c.p0.x + c.p3.x)) / 4,
           (3 * (c.p1.y + c.p2.y) - (c.p0.y + c.p3.y)) / 4},
          c.p3};
}

// De Casteljau at t = 1/2.
std::pair<Cubic, Cubic> Halves(const Cubic& c) {
  const CurvePoint a = Mid(c.p0, c.p1), b = Mid(c.p1, c.p2), d = Mid(c.p2, c.p3);
  const CurvePoint ab = Mid(a, b), bd = Mid(b, d);
  const CurvePoint middle = Mid(ab, bd);
  return {{c.p0, a, ab, middle}, {middle, bd, d, c.p3}};
}

// Each halving divides the error by 8, so a few levels reach any useful tolerance; the limit
// only guards against a tolerance of zero or a non-finite point.
constexpr int kMaxDepth = 16;

void Approximate(const Cubic& c, double tolerance, int depth, std::vector<QuadraticCurve>& out) {
  if (depth == kMaxDepth || !(QuadraticError(c) > tolerance)) {
    out.push_back(BestQuadratic(c));
    return;
  }
  const auto [first, second] = Halves(c);
  Approximate(first, tolerance, depth + 1, out);
  Approximate(second, tolerance, depth + 1, out);
}

}  // namespace

std::vector<QuadraticCurve> ApproximateCubic(CurvePoint start, CurvePoint control1,
                                             CurvePoint control2, CurvePoint end,
                                             double tolerance) {
  std::vector<QuadraticCurve> curves;
  Approximate({start, control1, control2, end}, tolerance, 0, curves);
  return curves;
}

}  // namespace lumiframe::fonts
