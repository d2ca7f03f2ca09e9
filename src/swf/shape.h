// Shape: fill and line styles plus an outline drawn with a pen, in pixels (DefineShape3, RGBA).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "swf/bitmap.h"
#include "swf/records.h"

namespace lumiframe::swf {

// A 1-based index into a shape's fill or line styles; 0 means none.
using StyleIndex = std::uint16_t;

struct FillStyle {
  Rgba colour;                           // solid fills
  std::shared_ptr<const Bitmap> bitmap;  // clipped bitmap fills; null for solid ones
  Matrix bitmapMatrix;                   // maps bitmap pixels to shape twips
};

struct LineStyle {
  Twips width;
  Rgba colour;
};

struct StyleChangeRecord {
  std::optional<std::pair<Twips, Twips>> moveTo;  // absolute
  std::optional<StyleIndex> fill0;                // left of the direction of travel
  std::optional<StyleIndex> fill1;                // right of it
  std::optional<StyleIndex> line;
};

struct StraightEdgeRecord {
  std::int32_t dx, dy;  // twips, each within ±65535
};

struct CurvedEdgeRecord {
  std::int32_t controlDx, controlDy;  // from the pen to the control point
  std::int32_t anchorDx, anchorDy;    // from the control point to the end point
};

using ShapeRecord = std::variant<StyleChangeRecord, StraightEdgeRecord, CurvedEdgeRecord>;

// Coordinates are pixels with y pointing down. A contour traced clockwise on screen has its
// inside on the right, so such contours use the right fill.
class Shape {
 public:
  StyleIndex AddSolidFill(Rgba colour);
  // A clipped fill that shows the picture at its pixel size with its top-left corner at (0, 0).
  StyleIndex AddBitmapFill(std::shared_ptr<const Bitmap> bitmap);

  // Selects a line of the given width for the edges drawn next. A width of 0 is a hairline, which
  // players draw one pixel wide at any scale; a negative width selects none.
  void SetLine(double width, Rgba colour);
  void SetLeftFill(StyleIndex fill);
  void SetRightFill(StyleIndex fill);

  void MovePenTo(double x, double y);
  void DrawLineTo(double x, double y);
  // A circle of the given radius around the pen, clockwise from its rightmost point, in eight
  // quadratic curves; the pen ends on that rightmost point.
  void DrawCircle(double radius);

  const std::vector<FillStyle>& Fills() const { return fills_; }
  const std::vector<LineStyle>& Lines() const { return lines_; }
  const std::vector<ShapeRecord>& Records() const { return records_; }
  // The drawn area including half of the widest line; empty at the origin when nothing is drawn.
  Rect Bounds() const;

 private:
  struct Point {
    std::int64_t x, y;
  };

  StyleIndex AddFill(FillStyle fill);
  StyleChangeRecord& PendingStyleChange();
  void MoveTo(Point to);
  void LineTo(Point to);
  void CurveTo(Point control, Point anchor);
  void Include(Point p);

  std::vector<FillStyle> fills_;
  std::vector<LineStyle> lines_;
  std::vector<ShapeRecord> records_;
  Point pen_{0, 0};
  std::optional<Point> min_, max_;
};

// The shape that shows a bitmap at its pixel size with its top-left corner at the origin: how a
// bitmap added to a timeline is drawn.
Shape BitmapShape(const std::shared_ptr<const Bitmap>& bitmap);

}  // namespace lumiframe::swf
