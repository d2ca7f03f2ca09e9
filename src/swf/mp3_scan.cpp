// ScanMp3: finds the MPEG audio frames of an MP3 file and counts their samples.
#include "swf/mp3_scan.h"

#include <array>
#include <limits>
#include <optional>

namespace lumiframe::swf {
namespace {

using base::ErrorKind;
using base::MakeError;

constexpr std::size_t kId3v1Size = 128;
constexpr std::size_t kId3v2HeaderSize = 10;
constexpr std::size_t kFrameHeaderSize = 4;

enum class MpegVersion { kMpeg1, kMpeg2, kMpeg25 };

struct FrameHeader {
  MpegVersion version;
  std::uint32_t length;  // bytes, header included
  int sampleRate;
  bool stereo;
};

constexpr std::array<int, 15> kMpeg1Kbps = {0,   32,  40,  48,  56,  64,  80, 96,
                                            112, 128, 160, 192, 224, 256, 320};
constexpr std::array<int, 15> kMpeg2Kbps = {0,  8,  16, 24,  32,  40,  48, 56,
                                            64, 80, 96, 112, 128, 144, 160};
constexpr std::array<int, 3> kMpeg1Rates = {44100, 48000, 32000};

std::optional<FrameHeader> ParseFrameHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFrameHeaderSize) return std::nullopt;
  const std::uint32_t h = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                          (std::uint32_t{bytes[2]} << 8) | bytes[3];
  const bool synced = (h >> 21) == 0x7FF;
  const std::uint32_t versionBits = (h >> 19) & 3;
  const bool layer3 = ((h >> 17) & 3) == 1;
  const std::uint32_t bitrateIndex = (h >> 12) & 0xF;
  const std::uint32_t rateIndex = (h >> 10) & 3;
  if (!synced || versionBits == 1 || !layer3 || bitrateIndex == 0 || bitrateIndex == 15 ||
      rateIndex == 3) {
    return std::nullopt;
  }
  const MpegVersion version = versionBits == 3   ? MpegVersion::kMpeg1
                              : versionBits == 2 ? MpegVersion::kMpeg2
                                                 : MpegVersion::kMpeg25;
  const int divisor = version == MpegVersion::kMpeg1 ? 1 : version == MpegVersion::kMpeg2 ? 2 : 4;
  const int rate = kMpeg1Rates[rateIndex] / divisor;
  const int kbps = (version == MpegVersion::kMpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[bitrateIndex];
  const int slots = version == MpegVersion::kMpeg1 ? 144 : 72;
  const auto padding = static_cast<std::uint32_t>((h >> 9) & 1);
  const auto length = static_cast<std::uint32_t>(slots * kbps * 1000 / rate) + padding;
  const bool stereo = ((h >> 6) & 3) != 3;
  return FrameHeader{version, length, rate, stereo};
}

// Size of a leading ID3v2 tag: 10 header bytes plus the syncsafe size (7 bits a byte).
std::size_t Id3v2Size(std::span<const std::uint8_t> file) {
  if (file.size() < kId3v2HeaderSize || file[0] != 'I' || file[1] != 'D' || file[2] != '3') {
    return 0;
  }
  std::size_t size = 0;
  for (int i = 6; i < 10; ++i) size = (size << 7) | (file[i] & 0x7F);
  return kId3v2HeaderSize + size;
}

// End of the audio: before a trailing ID3v1 tag ("TAG" in the last 128 bytes).
std::size_t AudioEnd(std::span<const std::uint8_t> file) {
  if (file.size() < kId3v1Size) return file.size();
  const auto tag = file.subspan(file.size() - kId3v1Size);
  if (tag[0] == 'T' && tag[1] == 'A' && tag[2] == 'G') return file.size() - kId3v1Size;
  return file.size();
}

}  // namespace

base::Result<Mp3Frames> ScanMp3(std::span<const std::uint8_t> file) {
  const std::size_t start = Id3v2Size(file);
  const std::size_t end = AudioEnd(file);
  if (start >= end) return MakeError(ErrorKind::kInvalidInput, "no MP3 frames");
  Mp3Frames result;
  result.dataOffset = start;
  std::size_t position = start;
  while (position < end) {
    const auto header = ParseFrameHeader(file.subspan(position, end - position));
    if (!header) break;
    if (header->length > end - position) break;  // a partial last frame is dropped
    if (result.frameCount == 0) {
      result.sampleRate = header->sampleRate;
      result.stereo = header->stereo;
    }
    const std::uint32_t samples = header->version == MpegVersion::kMpeg1 ? 1152 : 576;
    if (result.sampleCount > std::numeric_limits<std::uint32_t>::max() - samples) {
      return MakeError(ErrorKind::kUnsupported, "MP3 too long for one SWF sound");
    }
    result.sampleCount += samples;
    ++result.frameCount;
    position += header->length;
  }
  if (result.frameCount == 0) {
    return MakeError(ErrorKind::kInvalidInput, "no MPEG Layer III frames found");
  }
  result.dataSize = position - start;
  return result;
}

}  // namespace lumiframe::swf
