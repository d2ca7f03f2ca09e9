// ApproximateCubic: quadratic curves that follow a cubic curve within a given distance.
#pragma once

#include <vector>

namespace lumiframe::fonts {

struct CurvePoint {
  double x = 0;
  double y = 0;
};

struct QuadraticCurve {
  CurvePoint control;
  CurvePoint end;
};

// The quadratic curves, in order, that together run from start to end of the cubic curve
// (start, control1, control2, end) and stay within tolerance of it. SWF shapes hold quadratic
// curves only, so cubic (CFF) outlines are drawn this way.
std::vector<QuadraticCurve> ApproximateCubic(CurvePoint start, CurvePoint control1,
                                             CurvePoint control2, CurvePoint end, double tolerance);

}  // namespace lumiframe::fonts
