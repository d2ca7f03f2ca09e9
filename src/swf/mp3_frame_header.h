// ParseMp3FrameHeader: reads one MPEG audio Layer III frame header (MPEG-1, 2 and 2.5).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace lumiframe::swf {

enum class MpegVersion { kMpeg1, kMpeg2, kMpeg25 };

struct Mp3FrameHeader {
  MpegVersion version;
  std::uint32_t length;  // bytes, header included, padding counted
  int sampleRate;        // Hz
  bool stereo;           // any channel mode but mono
};

inline constexpr std::size_t kMp3FrameHeaderSize = 4;

// Nothing when the first four bytes are not a Layer III header with a known version, bit rate
// and sample rate (or when there are fewer than four).
std::optional<Mp3FrameHeader> ParseMp3FrameHeader(std::span<const std::uint8_t> bytes);

}  // namespace lumiframe::swf
