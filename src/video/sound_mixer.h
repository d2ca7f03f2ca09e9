// SoundMixer: the movie's sound starts and stops turned into one mixed track, piece by piece.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/result.h"

namespace lumiframe::video {

// Sounds are started and stopped at sample positions that never go back; MixUpTo renders the
// track up to a position. Only the sounds playing hold a decoder, so memory does not grow with
// the movie's length.
class SoundMixer {
 public:
  SoundMixer();
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // Starts the file at `at` (sample frames from the track's start), playing it `loops` times
  // (0 and 1 both once). With noMultiple, does nothing while the same file already plays. Fails
  // when the file cannot be opened.
  base::Status Start(const std::filesystem::path& sound, std::int64_t at, int loops,
                     bool noMultiple);
  // Stops every playing instance of the file at `at`.
  void Stop(const std::filesystem::path& sound, std::int64_t at);
  // Appends the mix from the last position up to `end` to `out` (kMixChannels floats a frame),
  // clipped to -1..1. Fails when a playing file cannot be read on.
  base::Status MixUpTo(std::int64_t end, std::vector<float>& out);
  std::int64_t Position() const;

 private:
  struct Voices;
  std::unique_ptr<Voices> voices_;
};

}  // namespace lumiframe::video
