// Painting display lists into a picture.
#include "render/frame_canvas.h"

namespace lumiframe::render {

// Owns one cairo picture that each Paint draws over and that Data and Stride then expose; the
// order of the members matters, as the context is created on the surface initialised before it.
FrameCanvas::FrameCanvas(const swf::Movie& movie, int width, int height, BitmapSource& bitmaps)
    : movie_(movie),
      width_(width),
      height_(height),
      painter_(bitmaps),
      placement_(StagePlacement::Fit(movie.StageWidth(), movie.StageHeight(), width, height)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(surface_.get())) {}

base::Status FrameCanvas::Paint(const ClipInstance& root) {
  base::Status painted =
      painter_.Paint(context_.get(), root, movie_.Background(), movie_.Stage(), placement_);
  // cairo asks for a flush before pixels are read directly, as callers of Data() do.
  cairo_surface_flush(surface_.get());
  return painted;
}

const std::uint8_t* FrameCanvas::Data() const {
  return cairo_image_surface_get_data(surface_.get());
}

int FrameCanvas::Stride() const { return cairo_image_surface_get_stride(surface_.get()); }

}  // namespace lumiframe::render
