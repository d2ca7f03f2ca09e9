// ScanMp3: finds the MPEG audio frames of an MP3 file and counts their samples.
#include "swf/mp3_scan.h"

#include <limits>

#include "swf/mp3_frame_header.h"

namespace lumiframe::swf {
namespace {

using base::ErrorKind;
using base::MakeError;

constexpr std::size_t kId3v1Size = 128;
constexpr std::size_t kId3v2HeaderSize = 10;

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
    const auto header = ParseMp3FrameHeader(file.subspan(position, end - position));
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
