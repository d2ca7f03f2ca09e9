// BuilderState: everything one build reads and writes while it lays down the movie.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "base/temporary_directory.h"
#include "builder/caption_fonts.h"
#include "builder/movie_values.h"
#include "builder/shared_pictures.h"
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
inline constexpr int kFirstCaption = 3006;  // one depth for each of a slide's captions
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
  swf::DisplayItem narration;  // the slide's narration clip while it is on stage
  SharedPictures pictures;
  // The caller's private temporary folder for the FDB files; null has the build make its own.
  base::TemporaryDirectory* temporaryDirectory = nullptr;
  CaptionFonts captionFonts;
  std::array<swf::DisplayItem, kMaxCaptionsPerSlide> captionSlots;  // the slide's placed captions
  // What the running transition placed on the main timeline, so the jump back to the first slide
  // can take it off first.
  std::vector<swf::DisplayItem> transitionItems;
  int framesClosed = 0;
  bool endingInOpenFrame = false;  // so the frame limit does not end the movie twice

  // Compiles the script into the open frame; a script that does not compile adds nothing and is
  // reported as a warning.
  void AddScript(std::string_view script);
  // The same for any timeline or button: the compiled script, or nothing after a warning.
  std::optional<swf::ActionCode> CompileScript(std::string_view script) const;
  // Ends the movie in the open frame: a looping movie takes the running transition's items off
  // and goes back to the first slide, any other stops.
  void AddEnding();
  // Closes the open frame, as long as the movie has room for another. The last frame it has room
  // for during the slides also ends the movie, so a movie cut short there still stops or loops.
  void CloseFrame();
  bool MovieIsFull() const { return framesClosed >= kMaxMovieFrames; }
};

}  // namespace lumiframe::builder
