// Sound: an MP3 event sound embedded from a file (DefineSound), and the settings of one start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "swf/byte_range.h"
#include "swf/sinks.h"

namespace lumiframe::swf {

// SWF sound format flags: format in bits 7-4, rate in bits 3-2, 16-bit in bit 1, stereo in bit 0.
namespace sound_flags {
inline constexpr std::uint8_t kMp3 = 0x20;
inline constexpr std::uint8_t kRate5k = 0x00;
inline constexpr std::uint8_t kRate11k = 0x04;
inline constexpr std::uint8_t kRate22k = 0x08;
inline constexpr std::uint8_t kRate44k = 0x0C;
inline constexpr std::uint8_t k16Bit = 0x02;
inline constexpr std::uint8_t kStereo = 0x01;
}  // namespace sound_flags

// Where the MP3 frames lie in the file and their sample count are found when the sound is made;
// the frames themselves are streamed from the file when the movie is saved.
class Sound {
 public:
  Sound(std::filesystem::path path, std::uint8_t flags, std::vector<ByteRange> frames,
        std::uint32_t sampleCount)
      : path_(std::move(path)),
        flags_(flags),
        frames_(std::move(frames)),
        sampleCount_(sampleCount) {}

  const std::filesystem::path& Path() const { return path_; }
  std::uint8_t Flags() const { return flags_; }
  // The frames' bytes in file order; the sound's data is their concatenation.
  const std::vector<ByteRange>& Frames() const { return frames_; }
  std::uint32_t SampleCount() const { return sampleCount_; }

 private:
  std::filesystem::path path_;
  std::uint8_t flags_;
  std::vector<ByteRange> frames_;
  std::uint32_t sampleCount_;
};

// Reads the MP3 file to find its frames; flags are written as given (sound_flags). On failure
// (no such file, no MPEG Layer III frames) reports through sinks.error and returns null.
std::shared_ptr<const Sound> LoadMp3Sound(const std::filesystem::path& path, std::uint8_t flags,
                                          const Sinks& sinks);

// How one start of a sound plays (StartSound); read when the movie is saved.
struct SoundStartSettings {
  bool noMultiple = false;      // do not start while this sound already plays
  std::uint16_t loopCount = 0;  // 0 and 1 both play once
};

// Handle to the settings of one start, returned by Timeline::StartSound.
class SoundInstance {
 public:
  SoundInstance() = default;
  explicit SoundInstance(std::shared_ptr<SoundStartSettings> settings)
      : settings_(std::move(settings)) {}

  void SetNoMultiple() {
    if (settings_) settings_->noMultiple = true;
  }
  void SetLoopCount(std::uint16_t count) {
    if (settings_) settings_->loopCount = count;
  }

 private:
  std::shared_ptr<SoundStartSettings> settings_;
};

}  // namespace lumiframe::swf
