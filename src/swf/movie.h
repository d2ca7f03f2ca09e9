// Movie: the root timeline with the stage's size, frame rate and background, saved as an
// uncompressed SWF version 5 file.
#pragma once

#include <filesystem>

#include "base/result.h"
#include "swf/records.h"
#include "swf/sinks.h"
#include "swf/timeline.h"

namespace lumiframe::swf {

inline constexpr std::uint8_t kSwfVersion = 5;

// Typical use:
//   Movie movie;
//   movie.SetDimension(640, 480);
//   auto picture = LoadJpegBitmap("slide.jpg", sinks);   // null on failure, reported
//   DisplayItem item = movie.Add(picture);                // depth 1
//   item.SetDepth(1006);
//   movie.LabelFrame("Slide_1");
//   movie.NextFrame();                                    // closes frame 1
//   item.MultColor(1, 1, 1, 0.5);                         // written as a change in frame 2
//   movie.NextFrame();
//   movie.Save("show.swf", sinks);
class Movie : public Timeline {
 public:
  // Stage size in pixels.
  void SetDimension(double width, double height);
  void SetRate(double framesPerSecond) { rate_ = FrameRate::FromFramesPerSecond(framesPerSecond); }
  void SetBackground(Rgb colour) { background_ = colour; }

  const Rect& Stage() const { return stage_; }
  // The stage's size in pixels.
  double StageWidth() const { return (stage_.xMax.raw - stage_.xMin.raw) / 20.0; }
  double StageHeight() const { return (stage_.yMax.raw - stage_.yMin.raw) / 20.0; }
  FrameRate Rate() const { return rate_; }
  Rgb Background() const { return background_; }

  // Writes the file, defining each character once before its first use. Picture and sound files
  // are read now, one at a time, and streamed into the output. A character that cannot be written
  // is reported through sinks and left out with everything that uses it; the rest of the movie is
  // still written. Fails (also reported through sinks.error) only when the output cannot be
  // written. A movie with no frames gets one empty frame.
  base::Status Save(const std::filesystem::path& path, const Sinks& sinks) const;

 private:
  Rect stage_{Twips{0}, Twips{320 * 20}, Twips{0}, Twips{240 * 20}};
  FrameRate rate_ = FrameRate::FromFramesPerSecond(12);
  Rgb background_{255, 255, 255};
};

}  // namespace lumiframe::swf
