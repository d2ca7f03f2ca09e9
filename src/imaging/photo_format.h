// Photo formats: the codes a file name gives and the formats a file's content shows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace lumiframe::imaging {

// The format codes of photo file names; the numbers are stored nowhere but kept stable.
enum class PhotoFormat : int {
  kNone = 0,  // not a photo name
  kBmp = 1,
  kGif = 2,
  kJpeg = 3,
  kPng = 4,
  kTiff = 5,
  kMetafile = 6,  // Windows metafile names: recognised, but no decoder here reads them
  kHeif = 7,      // HEIC and HEIF, as phones take them
  kAvif = 8,
  kWebp = 9,
  kJpegXl = 10,
};

// The format a file name claims, from its last three letters ("jpeg", "tiff", "heic", "heif",
// "avif" and "webp": four), without regard to case and without needing a dot: PHOTO.JPG is kJpeg,
// photo.jpe and archive kNone.
PhotoFormat FormatFromName(std::string_view name);

// The bytes a file must start with before FormatFromContent can tell.
inline constexpr std::size_t kFormatSignatureBytes = 12;

// The decodable format the first bytes of a file show (JPEG, PNG, GIF, TIFF, BMP, HEIF, AVIF,
// WebP or JPEG XL), whatever its name says; nothing for any other content, which no decoder is
// then allowed to see.
std::optional<PhotoFormat> FormatFromContent(std::span<const std::uint8_t> head);

}  // namespace lumiframe::imaging
