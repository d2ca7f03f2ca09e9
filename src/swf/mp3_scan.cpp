// ScanMp3: finds the MPEG audio frames of an MP3 file and counts their samples.
#include "swf/mp3_scan.h"

#include <limits>
#include <optional>

#include "swf/mp3_frame_header.h"
#include "swf/mp3_tags.h"

namespace lumiframe::swf {
namespace {

using base::ErrorKind;
using base::MakeError;

bool SameKind(const Mp3FrameHeader& a, const Mp3FrameHeader& b) {
  return a.version == b.version && a.sampleRate == b.sampleRate;
}

// A sync word may be chance (in junk, in a damaged stretch), so a header counts only when its
// frame lies whole in the audio and another frame vouches for it: it directly follows a frame of
// the same MPEG version and sample rate, or such a frame's header follows it directly, or it ends
// the audio exactly. So the first frame of a run needs the second, and the last one before junk
// is kept. `rest` is the audio from the header on.
bool Vouched(const Mp3FrameHeader& header, std::span<const std::uint8_t> rest,
             const std::optional<Mp3FrameHeader>& previous) {
  if (header.length > rest.size()) return false;
  if (previous && SameKind(*previous, header)) return true;
  if (header.length == rest.size()) return true;
  const auto next = ParseMp3FrameHeader(rest.subspan(header.length));
  return next && SameKind(*next, header);
}

base::Status AddFrame(Mp3Frames& frames, std::uint64_t offset, const Mp3FrameHeader& header) {
  const std::uint32_t samples = header.version == MpegVersion::kMpeg1 ? 1152 : 576;
  if (frames.sampleCount > std::numeric_limits<std::uint32_t>::max() - samples) {
    return MakeError(ErrorKind::kUnsupported, "MP3 too long for one SWF sound");
  }
  if (frames.frameCount == 0) {
    frames.sampleRate = header.sampleRate;
    frames.stereo = header.stereo;
  }
  frames.sampleCount += samples;
  ++frames.frameCount;
  if (!frames.ranges.empty() && frames.ranges.back().End() == offset) {
    frames.ranges.back().size += header.length;
  } else {
    frames.ranges.push_back({offset, header.length});
  }
  return base::Done{};
}

}  // namespace

base::Result<Mp3Frames> ScanMp3(std::span<const std::uint8_t> file) {
  const auto audio = file.first(AudioEnd(file));
  Mp3Frames result;
  std::optional<Mp3FrameHeader> previous;  // the frame that ends where the search stands
  for (std::size_t position = 0; position < audio.size();) {
    const auto rest = audio.subspan(position);
    const auto header = ParseMp3FrameHeader(rest);
    if (header && Vouched(*header, rest, previous)) {
      if (auto added = AddFrame(result, position, *header); !added) return added.GetError();
      position += header->length;
      previous = header;
      continue;
    }
    previous.reset();
    position += TagLengthAt(rest).value_or(1);
  }
  if (result.frameCount == 0) {
    return MakeError(ErrorKind::kInvalidInput, "no MPEG Layer III frames found");
  }
  return result;
}

}  // namespace lumiframe::swf
