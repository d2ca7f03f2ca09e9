// MakeRectangleShape: the filled rectangle that stage clips, link areas and masks are made of.
#include "builder/rectangle_shape.h"

namespace lumiframe::builder {

std::shared_ptr<swf::Shape> MakeRectangleShape(double right, double bottom, swf::Rgba fill,
                                               std::optional<swf::Rgba> line) {
  auto shape = std::make_shared<swf::Shape>();
  const swf::StyleIndex fillIndex = shape->AddSolidFill(fill);
  if (line) shape->SetLine(1, *line);
  shape->SetRightFill(fillIndex);
  shape->MovePenTo(0, 0);
  shape->DrawLineTo(right, 0);
  shape->DrawLineTo(right, bottom);
  shape->DrawLineTo(0, bottom);
  shape->DrawLineTo(0, 0);
  return shape;
}

swf::Rgba Opaque(doc::Colour colour) { return {colour.Red(), colour.Green(), colour.Blue(), 255}; }

}  // namespace lumiframe::builder
