// BitmapSource: where the renderer gets the pixels of the movie's pictures.
#pragma once

#include "render/cairo_handles.h"
#include "swf/bitmap.h"

namespace lumiframe::render {

class BitmapSource {
 public:
  virtual ~BitmapSource() = default;
  // The picture as an ARGB32 surface that covers the bitmap's Width() x Height() pixels,
  // whatever its own size: a larger one is drawn scaled down into the same area, which keeps the
  // picture sharp in a frame drawn larger than the movie. Null when the picture cannot be read;
  // it is then drawn as nothing, as a player shows a picture its movie left out.
  virtual SharedSurface Pixels(const swf::Bitmap& bitmap) = 0;
};

}  // namespace lumiframe::render
