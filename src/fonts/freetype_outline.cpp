// ConvertOutline: a FreeType outline as the contours and runs of a GlyphOutline.
#include "fonts/freetype_outline.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "fonts/quadratic_approximation.h"

namespace lumiframe::fonts {
namespace {

enum class PointKind { kOn, kConic, kCubic };

struct TaggedPoint {
  CurvePoint at;  // font units
  PointKind kind;
};

constexpr double kUnitsPer26Dot6 = 1.0 / 64;
// Coordinates stay where 16.16 fixed point can hold them.
constexpr double kMaxUnits = 32767;

PointKind KindOf(char tag) {
  switch (FT_CURVE_TAG(tag)) {
    case FT_CURVE_TAG_CONIC:
      return PointKind::kConic;
    case FT_CURVE_TAG_CUBIC:
      return PointKind::kCubic;
    default:
      return PointKind::kOn;
  }
}

FixedPoint ToFixed(CurvePoint p) {
  const auto fixed = [](double units) {
    return static_cast<std::int32_t>(
        std::lround(std::clamp(units, -kMaxUnits, kMaxUnits) * kFixedOne));
  };
  return {fixed(p.x), fixed(p.y)};
}

CurvePoint Midpoint(CurvePoint a, CurvePoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Builds the runs of one contour from its points after the start point, closing back onto it.
class ContourBuilder {
 public:
  explicit ContourBuilder(CurvePoint start) : start_(start), pen_(start) {
    contour_.start = ToFixed(start);
  }

  void LineTo(CurvePoint to) {
    OpenRun(OutlineRun::Kind::kLines).points.push_back(ToFixed(to));
    pen_ = to;
  }

  // A spline run holds off-curve points and ends with the on-curve point that closes it.
  void ConicControl(CurvePoint control) {
    OutlineRun& run = OpenRun(OutlineRun::Kind::kQuadraticSpline);
    run.points.push_back(ToFixed(control));
    splineOpen_ = true;
  }

  void EndSpline(CurvePoint end) {
    contour_.runs.back().points.push_back(ToFixed(end));
    splineOpen_ = false;
    pen_ = end;
  }

  void CubicTo(CurvePoint control1, CurvePoint control2, CurvePoint end) {
    for (const QuadraticCurve& curve :
         ApproximateCubic(pen_, control1, control2, end, kCubicTolerance)) {
      contour_.runs.push_back(
          {OutlineRun::Kind::kQuadraticSpline, {ToFixed(curve.control), ToFixed(curve.end)}});
    }
    pen_ = end;
  }

  // An on-curve point ends an open spline; otherwise it is the end of a straight edge.
  void OnCurve(CurvePoint p) {
    if (splineOpen_) {
      EndSpline(p);
    } else {
      LineTo(p);
    }
  }

  // A contour ending in off-curve points curves back to its start; one ending on-curve is
  // closed by the straight edge every contour implies.
  Contour Finish() && {
    if (splineOpen_) EndSpline(start_);
    return std::move(contour_);
  }

 private:
  OutlineRun& OpenRun(OutlineRun::Kind kind) {
    if (contour_.runs.empty() || contour_.runs.back().kind != kind || !Extends(kind)) {
      contour_.runs.push_back({kind, {}});
    }
    return contour_.runs.back();
  }

  // Straight edges extend a line run; off-curve points extend only a spline still open.
  bool Extends(OutlineRun::Kind kind) const {
    return kind == OutlineRun::Kind::kLines || splineOpen_;
  }

  CurvePoint start_;
  CurvePoint pen_;
  Contour contour_;
  bool splineOpen_ = false;
};

// The contour's points rotated to follow its start point, and that start point.
std::pair<CurvePoint, std::vector<TaggedPoint>> StartAndRest(std::span<const TaggedPoint> points) {
  const auto on = std::find_if(points.begin(), points.end(),
                               [](const TaggedPoint& p) { return p.kind == PointKind::kOn; });
  if (on == points.end()) {
    return {Midpoint(points.back().at, points.front().at), {points.begin(), points.end()}};
  }
  std::vector<TaggedPoint> rest(on + 1, points.end());
  rest.insert(rest.end(), points.begin(), on);
  return {on->at, rest};
}

Contour ConvertContour(std::span<const TaggedPoint> points) {
  const auto [start, rest] = StartAndRest(points);
  ContourBuilder builder(start);
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const TaggedPoint& p = rest[i];
    switch (p.kind) {
      case PointKind::kOn:
        builder.OnCurve(p.at);
        break;
      case PointKind::kConic:
        builder.ConicControl(p.at);
        break;
      case PointKind::kCubic: {
        // Cubic control points come in pairs followed by the segment's end; a lone one (which
        // FreeType would reject) is drawn as a conic control point.
        const bool paired = i + 1 < rest.size() && rest[i + 1].kind == PointKind::kCubic;
        if (!paired) {
          builder.ConicControl(p.at);
          break;
        }
        const CurvePoint end = i + 2 < rest.size() ? rest[i + 2].at : start;
        builder.CubicTo(p.at, rest[i + 1].at, end);
        i += 2;
        break;
      }
    }
  }
  return std::move(builder).Finish();
}

}  // namespace

GlyphOutline ConvertOutline(const FT_Outline& outline) {
  GlyphOutline glyph;
  int first = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    const int last = std::min<int>(outline.contours[c], outline.n_points - 1);
    std::vector<TaggedPoint> points;
    for (int i = first; i <= last; ++i) {
      points.push_back(
          {{outline.points[i].x * kUnitsPer26Dot6, outline.points[i].y * kUnitsPer26Dot6},
           KindOf(outline.tags[i])});
    }
    first = last + 1;
    if (!points.empty()) glyph.push_back(ConvertContour(points));
  }
  return glyph;
}

}  // namespace lumiframe::fonts
