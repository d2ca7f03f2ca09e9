// Telling a photo's format from the end of its file name.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "imaging/photo_format.h"

namespace lumiframe::imaging {
namespace {

struct NameEnding {
  std::string_view ending;  // lower case
  PhotoFormat format;
};

// Four-letter endings first: "jpeg" must not be missed for want of a three-letter match.
constexpr std::array<NameEnding, 14> kEndings{{
    {"jpeg", PhotoFormat::kJpeg},
    {"tiff", PhotoFormat::kTiff},
    {"heic", PhotoFormat::kHeif},
    {"heif", PhotoFormat::kHeif},
    {"avif", PhotoFormat::kAvif},
    {"webp", PhotoFormat::kWebp},
    {"bmp", PhotoFormat::kBmp},
    {"gif", PhotoFormat::kGif},
    {"jpg", PhotoFormat::kJpeg},
    {"png", PhotoFormat::kPng},
    {"tif", PhotoFormat::kTiff},
    {"wmf", PhotoFormat::kMetafile},
    {"emf", PhotoFormat::kMetafile},
    {"jxl", PhotoFormat::kJpegXl},
}};

bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), name.end() - ending.size(), [](char e, char n) {
    return e == std::tolower(static_cast<unsigned char>(n));
  });
}

}  // namespace

PhotoFormat FormatFromName(std::string_view name) {
  for (const NameEnding& candidate : kEndings) {
    if (EndsWithIgnoringCase(name, candidate.ending)) return candidate.format;
  }
  return PhotoFormat::kNone;
}

}  // namespace lumiframe::imaging
