// Drawing a movie's frames one after another.
#include "render/movie_renderer.h"

namespace lumiframe::render {

// Advances the player one frame, then paints its root clip onto the canvas.
MovieRenderer::MovieRenderer(const swf::Movie& movie, int width, int height, BitmapSource& bitmaps)
    : player_(movie), canvas_(movie, width, height, bitmaps) {}

base::Result<bool> MovieRenderer::DrawNextFrame() {
  if (!player_.Step()) return false;
  base::Status painted = canvas_.Paint(player_.RootClip());
  // Counted before the check, because a frame missing a picture is still drawn.
  ++framesDrawn_;
  if (!painted) return painted.GetError();
  return true;
}

}  // namespace lumiframe::render
