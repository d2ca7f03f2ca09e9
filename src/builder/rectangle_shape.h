// MakeRectangleShape: the filled rectangle that stage clips, link areas and masks are made of.
#pragma once

#include <memory>
#include <optional>

#include "swf/shape.h"
#include "vocabulary/colour.h"

namespace lumiframe::builder {

// A closed outline clockwise from (0, 0) through (right, 0), (right, bottom) and (0, bottom), with
// the fill on its right and, when given, a 1-pixel line.
std::shared_ptr<swf::Shape> MakeRectangleShape(double right, double bottom, swf::Rgba fill,
                                               std::optional<swf::Rgba> line);

// Draws that outline from (left, top) with the shape's current fill and line.
void DrawBox(swf::Shape& shape, double left, double top, double right, double bottom);

// The colour, opaque.
swf::Rgba Opaque(vocabulary::Colour colour);

}  // namespace lumiframe::builder
