// BitmapSource: where the renderer gets the pixels of the movie's pictures.
#pragma once

#include "base/result.h"
#include "render/cairo_handles.h"
#include "swf/bitmap.h"

namespace lumiframe::render {

class BitmapSource {
 public:
  virtual ~BitmapSource() = default;
  // The picture as an ARGB32 surface that covers the bitmap's Width() x Height() pixels,
  // whatever its own size: a larger one is drawn scaled down into the same area, which keeps the
  // picture sharp in a frame drawn larger than the movie. Null for a picture the movie left out,
  // and a failure, saying why, when the picture cannot be read; either is drawn as nothing, as a
  // player shows a picture it lacks.
  virtual base::Result<SharedSurface> Pixels(const swf::Bitmap& bitmap) = 0;
};

}  // namespace lumiframe::render
