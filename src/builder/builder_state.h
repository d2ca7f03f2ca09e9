// BuilderState: everything one build reads and writes while it lays down the movie.
#pragma once

#include <string_view>

#include "builder/movie_values.h"
#include "builder/picture_cache.h"
#include "swf/movie.h"
#include "swf/sinks.h"

namespace lumiframe::builder {

// The SWF header counts frames in 16 bits; the builder adds no frame past this many, so hostile
// timings cannot grow a movie without bound.
inline constexpr int kMaxMovieFrames = 65535;

// Main-timeline depths every builder step relies on.
namespace depth {
inline constexpr int kStageMask = 50;
inline constexpr int kStageMaskReach = 8999;
inline constexpr int kStageBackground = 51;
inline constexpr int kSlidePicture = 1006;
}  // namespace depth

// One build owns one state; nothing of it outlives the build except what BuildMovie returns.
struct BuilderState {
  swf::Movie movie;
  swf::Sinks sinks;
  MovieValues values;
  bool loop = false;
  int currentSlide = 0;  // 0 for the movie-wide frames, then 1-based during the slide loop
  int totalSlides = 0;
  bool slideHasNarration = false;
  PictureCache pictures;
  int framesClosed = 0;

  // Compiles the script into the open frame; a script that does not compile adds nothing and is
  // reported as a warning.
  void AddScript(std::string_view script);
  // Closes the open frame, as long as the movie has room for another.
  void CloseFrame();
  bool MovieIsFull() const { return framesClosed >= kMaxMovieFrames; }
};

}  // namespace lumiframe::builder
