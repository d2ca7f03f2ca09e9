// ReadJpegInfo: the size and pixel dimensions of a JPEG stream, read from its headers only.
#include "swf/jpeg_info.h"

#include <array>
#include <optional>

namespace lumiframe::swf {
namespace {

using base::ErrorKind;
using base::MakeError;

// Finds a JPEG's pixel size by hopping from marker to marker, without decoding image data.
// ReadJpegInfo checks the start-of-image marker, skips segments by their length and stops at the
// first frame header, which ReadFrameHeader turns into dimensions or an error. The byte readers
// return nullopt at the end of the stream, which their callers turn into an error result. The
// stream must be seekable, since segments are skipped with seekg.
constexpr std::uint8_t kMarkerPrefix = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kStartOfScan = 0xDA;

std::optional<std::uint8_t> ReadByte(std::istream& in) {
  const int c = in.get();
  if (c == std::char_traits<char>::eof()) return std::nullopt;
  return static_cast<std::uint8_t>(c);
}

// The bytes 0x02 0x80 give 0x0280, which is 640.
std::optional<std::uint16_t> ReadBigEndian16(std::istream& in) {
  const auto high = ReadByte(in);
  const auto low = ReadByte(in);
  if (!high || !low) return std::nullopt;
  return static_cast<std::uint16_t>((*high << 8) | *low);
}

// Markers without a length field: TEM and the restart markers.
bool IsStandalone(std::uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameHeader(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Baseline and extended sequential Huffman frames are what SWF 5 players decode.
bool IsSupportedFrame(std::uint8_t marker) { return marker == 0xC0 || marker == 0xC1; }

base::Result<JpegInfo> ReadFrameHeader(std::istream& in, std::uint8_t marker) {
  // Tested before any field is read, so a progressive file is reported as unsupported even if its
  // header is also cut short.
  if (!IsSupportedFrame(marker)) {
    return MakeError(ErrorKind::kUnsupported,
                     "not a baseline JPEG (progressive or other coding is not shown by SWF 5)");
  }
  // The reads follow the field order, with height before width. Length and precision are read only
  // to get past them.
  const auto length = ReadBigEndian16(in);
  const auto precision = ReadByte(in);
  const auto height = ReadBigEndian16(in);
  const auto width = ReadBigEndian16(in);
  if (!length || !precision || !height || !width) {
    return MakeError(ErrorKind::kInvalidInput, "truncated JPEG frame header");
  }
  if (*width == 0 || *height == 0) {
    return MakeError(ErrorKind::kInvalidInput, "JPEG frame header has a zero dimension");
  }
  return JpegInfo{*width, *height};
}

}  // namespace

base::Result<JpegInfo> ReadJpegInfo(std::istream& in) {
  const auto first = ReadByte(in);
  const auto second = ReadByte(in);
  // An empty optional differs from every byte value, so streams of zero or one byte fail here too.
  if (first != kMarkerPrefix || second != kStartOfImage) {
    return MakeError(ErrorKind::kInvalidInput, "not a JPEG file (no start-of-image marker)");
  }
  while (true) {
    auto prefix = ReadByte(in);
    if (prefix != kMarkerPrefix) {
      return MakeError(ErrorKind::kInvalidInput, "JPEG header is damaged or truncated");
    }
    std::optional<std::uint8_t> marker = ReadByte(in);
    while (marker == kMarkerPrefix) marker = ReadByte(in);  // fill bytes before a marker
    if (!marker) return MakeError(ErrorKind::kInvalidInput, "JPEG header is truncated");
    if (IsFrameHeader(*marker)) return ReadFrameHeader(in, *marker);
    // Compressed data follows the scan header without a segment length, so the walk cannot go on
    // past it.
    if (*marker == kStartOfScan) {
      return MakeError(ErrorKind::kInvalidInput, "JPEG has image data before any frame header");
    }
    if (IsStandalone(*marker)) continue;
    const auto length = ReadBigEndian16(in);
    if (!length || *length < 2) {
      return MakeError(ErrorKind::kInvalidInput, "JPEG header is damaged or truncated");
    }
    // The length counts its own two bytes, so a length of 16 skips 14. Seeking past the end of a
    // file can succeed; the next ReadByte then finds no marker prefix and reports the damage.
    in.seekg(*length - 2, std::ios::cur);
    if (!in) return MakeError(ErrorKind::kInvalidInput, "JPEG header is truncated");
  }
}

}  // namespace lumiframe::swf
