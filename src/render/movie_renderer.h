// MovieRenderer: a movie's frames drawn one after another into a picture of a chosen size.
#pragma once

#include <cstdint>
#include <vector>

#include "base/result.h"
#include "render/bitmap_source.h"
#include "render/frame_canvas.h"
#include "render/movie_player.h"

namespace lumiframe::render {

// Typical use:
//   MovieRenderer renderer(movie, 1280, 960, bitmaps);
//   for (auto drawn = renderer.DrawNextFrame(); drawn && drawn.Value();
//        drawn = renderer.DrawNextFrame()) {
//     Encode(renderer.Data(), renderer.Stride());
//   }
// The movie and the bitmap source must outlive the renderer.
class MovieRenderer {
 public:
  MovieRenderer(const swf::Movie& movie, int width, int height, BitmapSource& bitmaps);

  // Plays and draws the next frame: true when drawn, false when the movie has ended and nothing
  // was drawn, and a failure when the frame shows a picture that could not be read (the frame is
  // drawn without it).
  base::Result<bool> DrawNextFrame();
  // The frame drawn last: opaque ARGB32 pixels (cairo's format), rows Stride() bytes apart.
  const std::uint8_t* Data() const { return canvas_.Data(); }
  int Stride() const { return canvas_.Stride(); }
  int Width() const { return canvas_.Width(); }
  int Height() const { return canvas_.Height(); }
  // The frames of the movie's main timeline: what one pass through the movie draws, roughly.
  int MainTimelineFrames() const { return player_.RootClip().timeline->Count(); }
  // How many frames were drawn so far.
  int FramesDrawn() const { return framesDrawn_; }
  // The sounds the last frame started and stopped.
  const std::vector<SoundCue>& SoundCues() const { return player_.SoundCues(); }

 private:
  MoviePlayer player_;
  FrameCanvas canvas_;
  int framesDrawn_ = 0;
};

}  // namespace lumiframe::render
