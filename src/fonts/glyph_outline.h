// GlyphOutline: a glyph's contours as a font engine reports them, in 16.16 fixed point, y up.
#pragma once

#include <cstdint>
#include <vector>

namespace lumiframe::fonts {

// A 16.16 fixed-point coordinate in units of the 1024-unit em.
struct FixedPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const FixedPoint&, const FixedPoint&) = default;
};

inline constexpr std::int32_t kFixedOne = 1 << 16;

// One run of a contour, starting where the previous run (or the contour's start) ended.
struct OutlineRun {
  enum class Kind {
    kLines,            // a straight edge to each point in turn
    kQuadraticSpline,  // off-curve points with implied on-curve midpoints, ending on-curve
  };
  Kind kind = Kind::kLines;
  std::vector<FixedPoint> points;
  friend bool operator==(const OutlineRun&, const OutlineRun&) = default;
};

// Closed: after its runs an edge leads back to the start.
struct Contour {
  FixedPoint start;
  std::vector<OutlineRun> runs;
  friend bool operator==(const Contour&, const Contour&) = default;
};

// No contours for a character that draws nothing, such as the space.
using GlyphOutline = std::vector<Contour>;

}  // namespace lumiframe::fonts
