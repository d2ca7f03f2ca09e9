// MakeRectangleShape: the filled rectangle that stage clips, link areas and masks are made of.
#include "builder/rectangle_shape.h"

namespace lumiframe::builder {

// Builds box shapes from four straight strokes, clockwise on screen so that a right-hand fill
// lands inside. MakeRectangleShape sets the styles and leaves the outline to DrawBox, which draws
// with whatever styles are current, so callers with their own shape must set them first.
std::shared_ptr<swf::Shape> MakeRectangleShape(double right, double bottom, swf::Rgba fill,
                                               std::optional<swf::Rgba> line) {
  auto shape = std::make_shared<swf::Shape>();
  const swf::StyleIndex fillIndex = shape->AddSolidFill(fill);
  if (line) shape->SetLine(1, *line);
  shape->SetRightFill(fillIndex);
  DrawBox(*shape, 0, 0, right, bottom);
  return shape;
}

void DrawBox(swf::Shape& shape, double left, double top, double right, double bottom) {
  shape.MovePenTo(left, top);
  shape.DrawLineTo(right, top);
  shape.DrawLineTo(right, bottom);
  shape.DrawLineTo(left, bottom);
  // Returns to the starting corner, which closes the outline.
  shape.DrawLineTo(left, top);
}

swf::Rgba Opaque(vocabulary::Colour colour) {
  return {colour.Red(), colour.Green(), colour.Blue(), 255};
}

}  // namespace lumiframe::builder
