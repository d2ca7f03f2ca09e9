// Shape: fill and line styles plus an outline drawn with a pen, in pixels (DefineShape3, RGBA).
#include "swf/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumiframe::swf {
namespace {

// An edge's delta fields are at most 17 bits wide.
constexpr std::int64_t kMaxEdgeDelta = 65535;
// NumFillBits and NumLineBits are 4-bit fields, so style indices stay below 2^15.
constexpr std::size_t kMaxStyles = 32767;
constexpr int kCircleSegments = 8;

std::int64_t ToTwips(double pixels) { return Twips::FromPixels(pixels).raw; }

bool FitsEdge(std::int64_t delta) { return delta >= -kMaxEdgeDelta && delta <= kMaxEdgeDelta; }

}  // namespace

StyleIndex Shape::AddFill(FillStyle fill) {
  if (fills_.size() >= kMaxStyles) return 0;  // a shape this large cannot be written; draw unfilled
  fills_.push_back(std::move(fill));
  return static_cast<StyleIndex>(fills_.size());
}

StyleIndex Shape::AddSolidFill(Rgba colour) {
  FillStyle fill;
  fill.colour = colour;
  return AddFill(std::move(fill));
}

StyleIndex Shape::AddBitmapFill(std::shared_ptr<const Bitmap> bitmap) {
  if (!bitmap) return 0;
  // Bitmap space has one unit per pixel and the unit is a twip: scale by 20 to show 1:1.
  FillStyle fill;
  fill.bitmap = std::move(bitmap);
  fill.bitmapMatrix.scaleX = fill.bitmapMatrix.scaleY = Fixed16::FromReal(20.0);
  return AddFill(std::move(fill));
}

void Shape::SetLine(double width, Rgba colour) {
  if (!(width >= 0)) {
    PendingStyleChange().line = 0;
    return;
  }
  const LineStyle style{Twips::FromPixels(width), colour};
  auto same = std::find_if(lines_.begin(), lines_.end(), [&](const LineStyle& s) {
    return s.width == style.width && s.colour == style.colour;
  });
  if (same == lines_.end()) {
    if (lines_.size() >= kMaxStyles) return;
    lines_.push_back(style);
    same = lines_.end() - 1;
  }
  PendingStyleChange().line = static_cast<StyleIndex>(same - lines_.begin() + 1);
}

// An index that names no fill of this shape selects none rather than a wrong one.
void Shape::SetLeftFill(StyleIndex fill) {
  PendingStyleChange().fill0 = fill <= fills_.size() ? fill : 0;
}
void Shape::SetRightFill(StyleIndex fill) {
  PendingStyleChange().fill1 = fill <= fills_.size() ? fill : 0;
}

void Shape::MovePenTo(double x, double y) { MoveTo({ToTwips(x), ToTwips(y)}); }
void Shape::DrawLineTo(double x, double y) { LineTo({ToTwips(x), ToTwips(y)}); }

void Shape::DrawCircle(double radius) {
  const double cx = Twips{static_cast<std::int32_t>(pen_.x)}.ToPixels();
  const double cy = Twips{static_cast<std::int32_t>(pen_.y)}.ToPixels();
  const double step = 2 * std::numbers::pi / kCircleSegments;
  // The control point lies where the tangents at both ends of a segment meet.
  const double controlRadius = radius / std::cos(step / 2);
  MovePenTo(cx + radius, cy);
  for (int i = 1; i <= kCircleSegments; ++i) {
    const double mid = (i - 0.5) * step;
    const double end = i * step;
    CurveTo(
        {ToTwips(cx + controlRadius * std::cos(mid)), ToTwips(cy + controlRadius * std::sin(mid))},
        {ToTwips(cx + radius * std::cos(end)), ToTwips(cy + radius * std::sin(end))});
  }
}

Rect Shape::Bounds() const {
  if (!min_) return {};
  std::int32_t widest = 0;
  for (const LineStyle& line : lines_) widest = std::max(widest, line.width.raw);
  const std::int64_t half = (widest + 1) / 2;
  auto clamp = [](std::int64_t v) {
    return Twips{static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, -kMaxFieldMagnitude, kMaxFieldMagnitude))};
  };
  return {clamp(min_->x - half), clamp(max_->x + half), clamp(min_->y - half),
          clamp(max_->y + half)};
}

StyleChangeRecord& Shape::PendingStyleChange() {
  if (records_.empty() || !std::holds_alternative<StyleChangeRecord>(records_.back())) {
    records_.emplace_back(StyleChangeRecord{});
  }
  return std::get<StyleChangeRecord>(records_.back());
}

void Shape::MoveTo(Point to) {
  PendingStyleChange().moveTo = {Twips{static_cast<std::int32_t>(to.x)},
                                 Twips{static_cast<std::int32_t>(to.y)}};
  pen_ = to;
  Include(to);
}

void Shape::LineTo(Point to) {
  const std::int64_t dx = to.x - pen_.x;
  const std::int64_t dy = to.y - pen_.y;
  // Long edges are split into equal pieces whose deltas fit the 17-bit fields.
  const std::int64_t longest = std::max(std::abs(dx), std::abs(dy));
  const std::int64_t pieces =
      std::max<std::int64_t>(1, (longest + kMaxEdgeDelta - 1) / kMaxEdgeDelta);
  const Point start = pen_;
  for (std::int64_t i = 1; i <= pieces; ++i) {
    const Point next{start.x + dx * i / pieces, start.y + dy * i / pieces};
    records_.emplace_back(StraightEdgeRecord{static_cast<std::int32_t>(next.x - pen_.x),
                                             static_cast<std::int32_t>(next.y - pen_.y)});
    pen_ = next;
  }
  Include(to);
}

void Shape::CurveTo(Point control, Point anchor) {
  const std::int64_t cdx = control.x - pen_.x, cdy = control.y - pen_.y;
  const std::int64_t adx = anchor.x - control.x, ady = anchor.y - control.y;
  if (!FitsEdge(cdx) || !FitsEdge(cdy) || !FitsEdge(adx) || !FitsEdge(ady)) {
    // Split at t = 1/2 (de Casteljau) until every delta fits.
    const Point leftControl{(pen_.x + control.x) / 2, (pen_.y + control.y) / 2};
    const Point rightControl{(control.x + anchor.x) / 2, (control.y + anchor.y) / 2};
    const Point middle{(leftControl.x + rightControl.x) / 2, (leftControl.y + rightControl.y) / 2};
    CurveTo(leftControl, middle);
    CurveTo(rightControl, anchor);
    return;
  }
  records_.emplace_back(
      CurvedEdgeRecord{static_cast<std::int32_t>(cdx), static_cast<std::int32_t>(cdy),
                       static_cast<std::int32_t>(adx), static_cast<std::int32_t>(ady)});
  pen_ = anchor;
  Include(control);
  Include(anchor);
}

void Shape::Include(Point p) {
  if (!min_) {
    min_ = max_ = p;
    return;
  }
  min_ = Point{std::min(min_->x, p.x), std::min(min_->y, p.y)};
  max_ = Point{std::max(max_->x, p.x), std::max(max_->y, p.y)};
}

Shape BitmapShape(const std::shared_ptr<const Bitmap>& bitmap) {
  Shape shape;
  shape.SetRightFill(shape.AddBitmapFill(bitmap));
  shape.MovePenTo(0, 0);
  shape.DrawLineTo(bitmap->Width(), 0);
  shape.DrawLineTo(bitmap->Width(), bitmap->Height());
  shape.DrawLineTo(0, bitmap->Height());
  shape.DrawLineTo(0, 0);
  return shape;
}

}  // namespace lumiframe::swf
