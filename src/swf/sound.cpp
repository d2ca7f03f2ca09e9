// Sound: an MP3 event sound embedded from a file (DefineSound), and the settings of one start.
#include "swf/sound.h"

#include <optional>
#include <string>

#include "swf/file_bytes.h"
#include "swf/mp3_scan.h"

namespace lumiframe::swf {
namespace {

// The rate code SWF has for a sample rate; the other rates have none.
std::optional<std::uint8_t> RateFlags(int sampleRate) {
  switch (sampleRate) {
    case 11025:
      return sound_flags::kRate11k;
    case 22050:
      return sound_flags::kRate22k;
    case 44100:
      return sound_flags::kRate44k;
    default:
      return std::nullopt;
  }
}

// The flags are written as given; a mismatch with the frames plays at the wrong speed.
void WarnAboutFlags(const std::filesystem::path& path, std::uint8_t flags, const Mp3Frames& frames,
                    const Sinks& sinks) {
  constexpr std::uint8_t kRateBits = 0x0C;
  const auto rate = RateFlags(frames.sampleRate);
  if (!rate) {
    sinks.Warn("sound: " + path.string() + ": " + std::to_string(frames.sampleRate) +
               " Hz has no SWF rate; re-encode at 11025, 22050 or 44100 Hz");
  } else if ((flags & kRateBits) != *rate) {
    sinks.Warn("sound: " + path.string() + ": the rate flags differ from the MP3's " +
               std::to_string(frames.sampleRate) + " Hz");
  }
  if (((flags & sound_flags::kStereo) != 0) != frames.stereo) {
    sinks.Warn("sound: " + path.string() + ": the stereo flag differs from the MP3's channels");
  }
}

}  // namespace

std::shared_ptr<const Sound> LoadMp3Sound(const std::filesystem::path& path, std::uint8_t flags,
                                          const Sinks& sinks) {
  // The whole file is read once to walk its frame headers; only where the frames lie is kept.
  const auto bytes = ReadFileBytes(path);
  if (!bytes) {
    sinks.Error("sound: cannot read " + path.string());
    return nullptr;
  }
  const auto frames = ScanMp3(*bytes);
  if (!frames) {
    sinks.Error("sound: " + path.string() + ": " + frames.GetError().message);
    return nullptr;
  }
  const Mp3Frames& f = frames.Value();
  WarnAboutFlags(path, flags, f, sinks);
  return std::make_shared<const Sound>(path, flags, f.ranges, f.sampleCount);
}

}  // namespace lumiframe::swf
