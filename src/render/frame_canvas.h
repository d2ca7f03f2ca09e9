// FrameCanvas: a movie's display lists painted into a picture of a chosen size.
#pragma once

#include <cstdint>

#include "base/result.h"
#include "render/bitmap_source.h"
#include "render/cairo_handles.h"
#include "render/clip_instance.h"
#include "render/frame_painter.h"
#include "swf/movie.h"

namespace lumiframe::render {

// Each canvas keeps its own caches, so canvases of the same movie may paint on several threads at
// once as long as their bitmap source may be called from those threads. The movie and the bitmap
// source must outlive the canvas.
class FrameCanvas {
 public:
  FrameCanvas(const swf::Movie& movie, int width, int height, BitmapSource& bitmaps);

  // Paints what the root shows, scaled to fit and centred on black. A failure when a picture could
  // not be read (the frame is painted without it).
  base::Status Paint(const ClipInstance& root);
  // The frame painted last: opaque ARGB32 pixels (cairo's format), rows Stride() bytes apart.
  const std::uint8_t* Data() const;
  int Stride() const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  const swf::Movie& movie_;
  int width_;
  int height_;
  FramePainter painter_;
  StagePlacement placement_;
  SurfaceHandle surface_;
  ContextHandle context_;
};

}  // namespace lumiframe::render
