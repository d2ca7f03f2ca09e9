// Bounds (test only): the box around every point of an outline, in whole font units, y up.
#pragma once

#include <algorithm>
#include <climits>

#include "fonts/glyph_outline.h"

namespace lumiframe::fonts::test {

struct Bounds {
  double xMin = INT_MAX, xMax = INT_MIN, yMin = INT_MAX, yMax = INT_MIN;
  void Add(double x, double y) {
    xMin = std::min(xMin, x), xMax = std::max(xMax, x);
    yMin = std::min(yMin, y), yMax = std::max(yMax, y);
  }
  double Width() const { return xMax - xMin; }
};

// The control box: on-curve and off-curve points alike.
inline Bounds ControlBox(const GlyphOutline& outline) {
  Bounds box;
  const auto add = [&](FixedPoint p) {
    box.Add(static_cast<double>(p.x) / kFixedOne, static_cast<double>(p.y) / kFixedOne);
  };
  for (const Contour& contour : outline) {
    add(contour.start);
    for (const OutlineRun& run : contour.runs) {
      for (FixedPoint p : run.points) add(p);
    }
  }
  return box;
}

}  // namespace lumiframe::fonts::test
