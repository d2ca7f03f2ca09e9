// EncodeGlyphShape: one glyph outline as an SWF shape with one fill style and no line style.
#pragma once

#include "fonts/bit_writer.h"
#include "fonts/glyph_outline.h"

namespace lumiframe::fonts {

// Appends the glyph's shape to shapes, starting on a byte boundary and padded to one. Points
// are floored to whole units and y is turned downwards (the baseline at y = 0, ascenders
// negative). A glyph without contours is a single move to (0, 0). Edges never have zero length:
// such an end point, and such a curve's control or anchor point, moves one unit to the right.
void EncodeGlyphShape(const GlyphOutline& outline, BitWriter& shapes);

}  // namespace lumiframe::fonts
