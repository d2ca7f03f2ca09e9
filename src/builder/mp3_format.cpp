// ScanMp3Format: the sample rate and channels an MP3 file's frames ask for, and the SWF sound
// flags that follow from them.
#include "builder/mp3_format.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "swf/mp3_frame_header.h"
#include "swf/sound.h"

namespace lumiframe::builder {
namespace {

using base::ErrorKind;
using base::MakeError;

// Reads the file a block at a time, so the byte-by-byte search between frames costs no seek.
class BlockReader {
 public:
  BlockReader(std::istream& file, std::uint64_t length) : file_(file), length_(length) {}

  // The buffered bytes from position on, at least a frame header's worth; the caller keeps
  // position + kMp3FrameHeaderSize within the file. Nothing on a read error.
  std::optional<std::span<const std::uint8_t>> At(std::uint64_t position) {
    const bool buffered =
        position >= start_ && position + swf::kMp3FrameHeaderSize <= start_ + block_.size();
    if (!buffered && !Fill(position)) return std::nullopt;
    return std::span<const std::uint8_t>(block_).subspan(position - start_);
  }

 private:
  static constexpr std::uint64_t kBlockSize = 64 * 1024;

  bool Fill(std::uint64_t position) {
    const auto size = static_cast<std::streamsize>(std::min(kBlockSize, length_ - position));
    block_.resize(static_cast<std::size_t>(size));
    start_ = position;
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(position));
    file_.read(reinterpret_cast<char*>(block_.data()), size);
    return file_.gcount() == size;
  }

  std::istream& file_;
  std::uint64_t length_;
  std::uint64_t start_ = 0;
  std::vector<std::uint8_t> block_;
};

std::optional<std::uint64_t> FileLength(std::istream& file) {
  file.seekg(0, std::ios::end);
  const std::streamoff end = file.tellg();
  if (!file || end < 0) return std::nullopt;
  return static_cast<std::uint64_t>(end);
}

std::uint8_t RateFlags(int sampleRate) {
  if (sampleRate >= 44100) return swf::sound_flags::kRate44k;
  if (sampleRate >= 22050) return swf::sound_flags::kRate22k;
  if (sampleRate >= 11025) return swf::sound_flags::kRate11k;
  return swf::sound_flags::kRate5k;
}

}  // namespace

base::Result<Mp3Format> ScanMp3Format(std::istream& file) {
  const auto length = FileLength(file);
  if (!length) return MakeError(ErrorKind::kIo, "cannot find the MP3 file's length");
  BlockReader reader(file, *length);
  Mp3Format format;
  bool found = false;
  for (std::uint64_t position = 0; position + swf::kMp3FrameHeaderSize <= *length;) {
    const auto bytes = reader.At(position);
    if (!bytes) return MakeError(ErrorKind::kIo, "cannot read the MP3 file");
    const auto header = swf::ParseMp3FrameHeader(*bytes);
    if (!header) {
      ++position;
      continue;
    }
    found = true;
    format.sampleRate = std::max(format.sampleRate, header->sampleRate);
    format.stereo = format.stereo || header->stereo;
    position += header->length;
  }
  if (!found) return MakeError(ErrorKind::kInvalidInput, "no MPEG Layer III frame header");
  file.clear();
  file.seekg(0);
  if (!file) return MakeError(ErrorKind::kIo, "cannot rewind the MP3 file");
  return format;
}

std::uint8_t Mp3SoundFlags(const Mp3Format& format) {
  using namespace swf::sound_flags;
  return kMp3 | k16Bit | RateFlags(format.sampleRate) | (format.stereo ? kStereo : 0);
}

}  // namespace lumiframe::builder
