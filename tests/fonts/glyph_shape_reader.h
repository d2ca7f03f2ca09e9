// ReadGlyphSegments (test only): the edges of a glyph's SWF shape, read from its bytes on their
// own, apart from the converter and the movie writer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "outline_bounds.h"

namespace lumiframe::fonts::test {

struct PlanePoint {
  double x = 0, y = 0;
};

// A straight edge when it has no control point. y is turned back up, as the engine has it.
struct GlyphSegment {
  PlanePoint from;
  std::optional<PlanePoint> control;
  PlanePoint to;

  PlanePoint At(double t) const {
    if (!control) return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    const double u = 1 - t;
    return {u * u * from.x + 2 * u * t * control->x + t * t * to.x,
            u * u * from.y + 2 * u * t * control->y + t * t * to.y};
  }
};

// Nothing for a malformed shape or one that defines styles, which glyphs never do.
inline std::optional<std::vector<GlyphSegment>> ReadGlyphSegments(
    std::span<const std::uint8_t> shape) {
  std::size_t bit = 0;
  bool ok = true;
  const auto read = [&](unsigned n) {
    std::uint32_t value = 0;
    for (unsigned i = 0; i < n; ++i, ++bit) {
      if (bit / 8 >= shape.size()) {
        ok = false;
        return 0u;
      }
      value = value << 1 | ((shape[bit / 8] >> (7 - bit % 8)) & 1u);
    }
    return value;
  };
  const auto readSigned = [&](unsigned n) {
    const std::uint32_t value = read(n);
    return n == 0 ? 0 : static_cast<int>(value << (32 - n)) >> (32 - n);
  };
  const auto up = [](int x, int y) { return PlanePoint{double(x), double(-y)}; };
  const unsigned fillBits = read(4);
  const unsigned lineBits = read(4);
  std::vector<GlyphSegment> segments;
  int x = 0, y = 0;
  while (ok) {
    if (read(1) == 1) {
      const bool straight = read(1) == 1;
      const unsigned n = read(4) + 2;
      GlyphSegment segment{up(x, y), std::nullopt, {}};
      if (straight) {
        const bool general = read(1) == 1;
        const bool vertical = !general && read(1) == 1;
        x += general || !vertical ? readSigned(n) : 0;
        y += general || vertical ? readSigned(n) : 0;
      } else {
        x += readSigned(n), y += readSigned(n);
        segment.control = up(x, y);
        x += readSigned(n), y += readSigned(n);
      }
      segment.to = up(x, y);
      segments.push_back(segment);
      continue;
    }
    const unsigned flags = read(5);
    if (flags == 0) break;
    if (flags & 0x10) return std::nullopt;
    if (flags & 0x01) {
      const unsigned n = read(5);
      x = readSigned(n);
      y = readSigned(n);
    }
    if (flags & 0x02) read(fillBits);
    if (flags & 0x04) read(fillBits);
    if (flags & 0x08) read(lineBits);
  }
  if (!ok) return std::nullopt;
  return segments;
}

// The exact box: a curve's extremes, not its control points.
inline Bounds SegmentBounds(const std::vector<GlyphSegment>& segments) {
  // A quadratic's extreme along an axis lies where its derivative vanishes.
  const auto extremeT = [](double p0, double c, double p1) -> std::optional<double> {
    const double denominator = p0 - 2 * c + p1;
    if (denominator == 0) return std::nullopt;
    const double t = (p0 - c) / denominator;
    if (t <= 0 || t >= 1) return std::nullopt;
    return t;
  };
  Bounds box;
  for (const GlyphSegment& s : segments) {
    box.Add(s.from.x, s.from.y);
    box.Add(s.to.x, s.to.y);
    if (!s.control) continue;
    for (const auto t :
         {extremeT(s.from.x, s.control->x, s.to.x), extremeT(s.from.y, s.control->y, s.to.y)}) {
      if (t) box.Add(s.At(*t).x, s.At(*t).y);
    }
  }
  return box;
}

}  // namespace lumiframe::fonts::test
