// fuzz_mp3_scan: scans any bytes as an MP3 file twice: for the sound flags, where a success must
// name a rate an MPEG Layer III header can give and leave the file at its start; and for the
// frames the movie embeds, where a success must give ranges in order, apart, inside the file and
// made of whole frames whose count and samples are the ones reported.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>
#include <sstream>
#include <string>

#include "builder/mp3_format.h"
#include "swf/mp3_frame_header.h"
#include "swf/mp3_scan.h"

namespace {

void CheckSoundFlagsScan(std::span<const std::uint8_t> file) {
  static const std::set<int> kRates = {8000,  11025, 12000, 16000, 22050,
                                       24000, 32000, 44100, 48000};
  std::istringstream in(std::string(reinterpret_cast<const char*>(file.data()), file.size()));
  const auto format = lumiframe::builder::ScanMp3Format(in);
  if (!format) return;
  if (!kRates.contains(format.Value().sampleRate)) std::abort();
  if (in.tellg() != 0) std::abort();
}

void CheckFramesScan(std::span<const std::uint8_t> file) {
  using namespace lumiframe::swf;
  const auto scan = ScanMp3(file);
  if (!scan) return;
  const Mp3Frames& frames = scan.Value();
  if (frames.ranges.empty()) std::abort();
  std::uint64_t frameCount = 0;
  std::uint64_t sampleCount = 0;
  std::uint64_t previousEnd = 0;
  for (const ByteRange& range : frames.ranges) {
    // Adjacent frames share one range, so ranges never touch.
    if (range.size == 0 || (frameCount > 0 && range.offset <= previousEnd)) std::abort();
    if (range.End() > file.size()) std::abort();
    for (std::uint64_t at = range.offset; at < range.End();) {
      const auto header = ParseMp3FrameHeader(file.subspan(at, range.End() - at));
      if (!header || header->length > range.End() - at) std::abort();
      at += header->length;
      ++frameCount;
      sampleCount += header->version == MpegVersion::kMpeg1 ? 1152 : 576;
    }
    previousEnd = range.End();
  }
  if (frameCount != frames.frameCount || sampleCount != frames.sampleCount) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  CheckSoundFlagsScan(file);
  CheckFramesScan(file);
  return 0;
}
