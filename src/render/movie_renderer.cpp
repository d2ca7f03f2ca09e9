// Drawing a movie's frames one after another.
#include "render/movie_renderer.h"

namespace lumiframe::render {

MovieRenderer::MovieRenderer(const swf::Movie& movie, int width, int height, BitmapSource& bitmaps)
    : movie_(movie),
      width_(width),
      height_(height),
      player_(movie),
      painter_(bitmaps),
      placement_(StagePlacement::Fit(movie.StageWidth(), movie.StageHeight(), width, height)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(surface_.get())) {}

base::Result<bool> MovieRenderer::DrawNextFrame() {
  if (!player_.Step()) return false;
  base::Status painted = painter_.Paint(context_.get(), player_.RootClip(), movie_.Background(),
                                        movie_.Stage(), placement_);
  cairo_surface_flush(surface_.get());
  ++framesDrawn_;
  if (!painted) return painted.GetError();
  return true;
}

const std::uint8_t* MovieRenderer::Data() const {
  return cairo_image_surface_get_data(surface_.get());
}

int MovieRenderer::Stride() const { return cairo_image_surface_get_stride(surface_.get()); }

}  // namespace lumiframe::render
