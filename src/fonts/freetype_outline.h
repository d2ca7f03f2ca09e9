// ConvertOutline: a FreeType outline as the contours and runs of a GlyphOutline.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include "fonts/glyph_outline.h"

namespace lumiframe::fonts {

// How far the quadratic curves drawing a cubic (CFF) segment may stray from it, in font units.
// Half a unit leaves room for the flooring to whole units that the shape encoding does.
inline constexpr double kCubicTolerance = 0.5;

// The outline's points are 26.6 fixed point in units of the 1024-unit em, y up. Each contour
// starts on an on-curve point (or, when it has none, halfway between its last and first point);
// straight edges group into line runs, and off-curve points with the on-curve point that ends
// them into spline runs. Cubic segments become spline runs of one quadratic curve each.
GlyphOutline ConvertOutline(const FT_Outline& outline);

}  // namespace lumiframe::fonts
