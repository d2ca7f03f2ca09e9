// EncodeGlyphShape: one glyph outline as an SWF shape with one fill style and no line style.
#include "fonts/glyph_shape.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace lumiframe::fonts {
namespace {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Coordinates stay within 15 bits, so every delta fits the 17 bits an edge record can hold.
constexpr int kMaxCoordinate = 32767;

// The whole-unit point of the shape's y-down space: floor of the fixed value, y negated.
Point ShapePoint(FixedPoint p) {
  const auto whole = [](std::int32_t fixed) {
    return std::clamp(fixed >> 16, -kMaxCoordinate, kMaxCoordinate);  // >> floors
  };
  return {whole(p.x), -whole(p.y)};
}

// Integer midpoint, rounding toward zero.
Point Midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

unsigned BitsFor(std::initializer_list<int> values) {
  unsigned magnitude = 0;
  for (int v : values) magnitude = std::max(magnitude, static_cast<unsigned>(std::abs(v)));
  return SignedFieldBits(magnitude);
}

class ShapeEncoder {
 public:
  explicit ShapeEncoder(BitWriter& out) : out_(out) {
    out_.WriteBits(1, 4);  // fill index bits: the one fill style
    out_.WriteBits(0, 4);  // line index bits: no line style
  }

  void MoveTo(Point to) {
    out_.WriteBits(0, 1);                   // not an edge
    out_.WriteBits(0, 1);                   // no new styles
    out_.WriteBits(0, 1);                   // no line style change
    out_.WriteBits(firstMove_ ? 1 : 0, 1);  // fill style 1 follows
    out_.WriteBits(0, 1);                   // no fill style 0
    out_.WriteBits(1, 1);                   // move
    const unsigned bits = BitsFor({to.x, to.y});
    out_.WriteBits(bits, 5);
    out_.WriteBits(to.x, bits);
    out_.WriteBits(to.y, bits);
    if (firstMove_) out_.WriteBits(1, 1);  // fill style 1 is the text colour
    firstMove_ = false;
    pen_ = to;
  }

  void LineTo(Point to) {
    if (to == pen_) ++to.x;
    const int dx = to.x - pen_.x;
    const int dy = to.y - pen_.y;
    const unsigned bits = BitsFor({dx, dy});
    out_.WriteBits(1, 1);  // edge
    out_.WriteBits(1, 1);  // straight
    out_.WriteBits(bits - 2, 4);
    if (dx == 0) {
      out_.WriteBits(0, 1);  // not general
      out_.WriteBits(1, 1);  // vertical
      out_.WriteBits(dy, bits);
    } else if (dy == 0) {
      out_.WriteBits(0, 1);  // not general
      out_.WriteBits(0, 1);  // horizontal
      out_.WriteBits(dx, bits);
    } else {
      out_.WriteBits(1, 1);  // general
      out_.WriteBits(dx, bits);
      out_.WriteBits(dy, bits);
    }
    pen_ = to;
  }

  void CurveTo(Point control, Point anchor) {
    if (control == pen_) ++control.x;
    if (anchor == control) ++anchor.x;
    const int cdx = control.x - pen_.x;
    const int cdy = control.y - pen_.y;
    const int adx = anchor.x - control.x;
    const int ady = anchor.y - control.y;
    const unsigned bits = BitsFor({cdx, cdy, adx, ady});
    out_.WriteBits(1, 1);  // edge
    out_.WriteBits(0, 1);  // curved
    out_.WriteBits(bits - 2, 4);
    for (int delta : {cdx, cdy, adx, ady}) out_.WriteBits(delta, bits);
    pen_ = anchor;
  }

  void End() {
    out_.WriteBits(0, 6);
    out_.AlignByte();
  }

 private:
  BitWriter& out_;
  Point pen_;
  bool firstMove_ = true;
};

// A spline of m points gives m - 1 curves: each point in turn is a control point, anchored
// halfway to the next one, except the last curve, which ends on the last point.
void EncodeSpline(const std::vector<FixedPoint>& points, ShapeEncoder& encoder) {
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const Point control = ShapePoint(points[k]);
    const Point next = ShapePoint(points[k + 1]);
    const bool last = k + 2 == points.size();
    encoder.CurveTo(control, last ? next : Midpoint(control, next));
  }
}

void EncodeContour(const Contour& contour, ShapeEncoder& encoder) {
  const Point start = ShapePoint(contour.start);
  encoder.MoveTo(start);
  for (const OutlineRun& run : contour.runs) {
    switch (run.kind) {
      case OutlineRun::Kind::kLines:
        for (FixedPoint p : run.points) encoder.LineTo(ShapePoint(p));
        break;
      case OutlineRun::Kind::kQuadraticSpline:
        EncodeSpline(run.points, encoder);
        break;
    }
  }
  encoder.LineTo(start);
}

}  // namespace

void EncodeGlyphShape(const GlyphOutline& outline, BitWriter& shapes) {
  shapes.AlignByte();
  ShapeEncoder encoder(shapes);
  if (outline.empty()) encoder.MoveTo({0, 0});
  for (const Contour& contour : outline) EncodeContour(contour, encoder);
  encoder.End();
}

}  // namespace lumiframe::fonts
