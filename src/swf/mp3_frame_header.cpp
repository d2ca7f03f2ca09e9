// ParseMp3FrameHeader: reads one MPEG audio Layer III frame header (MPEG-1, 2 and 2.5).
#include "swf/mp3_frame_header.h"

#include <array>

namespace lumiframe::swf {
namespace {

// Indexed by the header's 4-bit bit rate field; entry 0 only keeps the positions aligned, since
// index 0 is rejected before the lookup.
constexpr std::array<int, 15> kMpeg1Kbps = {0,   32,  40,  48,  56,  64,  80, 96,
                                            112, 128, 160, 192, 224, 256, 320};
// Serves MPEG-2.5 as well as MPEG-2.
constexpr std::array<int, 15> kMpeg2Kbps = {0,  8,  16, 24,  32,  40,  48, 56,
                                            64, 80, 96, 112, 128, 144, 160};
constexpr std::array<int, 3> kMpeg1Rates = {44100, 48000, 32000};

}  // namespace

std::optional<Mp3FrameHeader> ParseMp3FrameHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kMp3FrameHeaderSize) return std::nullopt;
  const std::uint32_t h = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                          (std::uint32_t{bytes[2]} << 8) | bytes[3];
  const bool synced = (h >> 21) == 0x7FF;
  const std::uint32_t versionBits = (h >> 19) & 3;
  const bool layer3 = ((h >> 17) & 3) == 1;
  const std::uint32_t bitrateIndex = (h >> 12) & 0xF;
  const std::uint32_t rateIndex = (h >> 10) & 3;
  // Index 0 (free format) states no bit rate to compute a length from; bit rate index 15 and rate
  // index 3 would read past the tables; version 1 is reserved.
  if (!synced || versionBits == 1 || !layer3 || bitrateIndex == 0 || bitrateIndex == 15 ||
      rateIndex == 3) {
    return std::nullopt;
  }
  const MpegVersion version = versionBits == 3   ? MpegVersion::kMpeg1
                              : versionBits == 2 ? MpegVersion::kMpeg2
                                                 : MpegVersion::kMpeg25;
  // Rate index 0 thus gives 44100, 22050 or 11025 Hz.
  const int divisor = version == MpegVersion::kMpeg1 ? 1 : version == MpegVersion::kMpeg2 ? 2 : 4;
  const int rate = kMpeg1Rates[rateIndex] / divisor;
  const int kbps = (version == MpegVersion::kMpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[bitrateIndex];
  // Samples per frame over 8 bits per byte: 1152 / 8 or 576 / 8.
  const int slots = version == MpegVersion::kMpeg1 ? 144 : 72;
  const auto padding = static_cast<std::uint32_t>((h >> 9) & 1);
  // The division truncates before padding is added: MPEG-1 at 128 kbps and 44100 Hz gives 18432000
  // / 44100 = 417, or 418 when padded.
  const auto length = static_cast<std::uint32_t>(slots * kbps * 1000 / rate) + padding;
  const bool stereo = ((h >> 6) & 3) != 3;
  return Mp3FrameHeader{version, length, rate, stereo};
}

}  // namespace lumiframe::swf
