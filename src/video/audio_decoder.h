// AudioDecoder: an audio file (the movie's MP3s) decoded piece by piece into the mix format.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "base/result.h"

namespace lumiframe::video {

// Streams the file's first audio stream, resampled to kMixRate stereo float, so a long song
// needs memory for one piece only. Damage is met as players meet it: a damaged frame is skipped
// (the decoder hides the gap) and the sound plays on; a file that stops early, even one cut short
// while it is read, ends the stream there; a file removed while open plays to its end. A file
// that cannot be opened or holds no decodable audio fails Open, and a read error from the disk
// fails Read; none of these is a crash.
class AudioDecoder {
 public:
  // Fails (kIo, or kInvalidInput for a file without decodable audio) naming the file.
  static base::Result<std::unique_ptr<AudioDecoder>> Open(const std::filesystem::path& path);
  ~AudioDecoder();
  AudioDecoder(const AudioDecoder&) = delete;
  AudioDecoder& operator=(const AudioDecoder&) = delete;

  // Appends up to `frames` sample frames (kMixChannels floats each) to `out`; appends none only
  // at the end of the stream. Fails (kIo) when reading the file fails, or (kInvalidInput) when
  // the decoder meets worse than a damaged frame.
  base::Result<int> Read(int frames, std::vector<float>& out);
  // Starts again from the beginning, for a sound that loops.
  base::Status Rewind();

 private:
  struct State;
  explicit AudioDecoder(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace lumiframe::video
