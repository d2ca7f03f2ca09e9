// PaintShape: one shape of the movie drawn with cairo.
#pragma once

#include <cairo.h>

#include <span>

#include "base/result.h"
#include "render/bitmap_source.h"
#include "render/colour_effect.h"
#include "swf/shape.h"

namespace lumiframe::render {

// Whether a shape's lines are drawn: players ignore them where the shape is a mask.
enum class Lines { kDrawn, kIgnored };

// Fills and strokes the shape as players draw it: each fill style fills the area its edges
// enclose (edges carry a style on their left and right), solid fills in their colour, bitmap fills
// smoothed and clamped at the picture's edges, lines with round caps and joins, and a zero-width
// line one device pixel wide. The context's transformation maps the shape's twips to the device;
// every colour passes through `effect`. Leaves the context's state as it found it. A picture that
// cannot be read is drawn as nothing, and the first one's failure is returned.
base::Status PaintShape(cairo_t* context, const swf::Shape& shape, const ColourEffect& effect,
                        BitmapSource& bitmaps, Lines lines = Lines::kDrawn);

// Appends to the context's path the closed contours around the area that `records` give the fill
// style `fill`: edges that have it on their right as drawn, those that have it on their left
// reversed, linked end to start. Coordinates are the records' own; glyphs are outlined this way.
void AppendFillOutline(cairo_t* context, std::span<const swf::ShapeRecord> records,
                       swf::StyleIndex fill);

}  // namespace lumiframe::render
