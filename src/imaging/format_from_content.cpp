// Telling a photo's format from the signature at the start of its content.
#include <algorithm>
#include <array>
#include <string_view>

#include "imaging/photo_format.h"

namespace lumiframe::imaging {
namespace {

using namespace std::string_view_literals;

// A file's first bytes; '?' stands for any byte (a length field), no signature needs a real one.
struct Signature {
  std::string_view pattern;
  PhotoFormat format;
};

constexpr char kAnyByte = '?';

// HEIF and AVIF files start with a file-type box whose major brand names the coding: those that
// libheif reads.
constexpr std::array kSignatures{
    Signature{"\xFF\xD8\xFF"sv, PhotoFormat::kJpeg},
    Signature{"\x89PNG\r\n\x1A\n"sv, PhotoFormat::kPng},
    Signature{"GIF87a"sv, PhotoFormat::kGif},
    Signature{"GIF89a"sv, PhotoFormat::kGif},
    Signature{"II\x2A\0"sv, PhotoFormat::kTiff},
    Signature{"MM\0\x2A"sv, PhotoFormat::kTiff},
    Signature{"II\x2B\0"sv, PhotoFormat::kTiff},  // BigTIFF
    Signature{"MM\0\x2B"sv, PhotoFormat::kTiff},
    Signature{"BM"sv, PhotoFormat::kBmp},
    Signature{"????ftypheic"sv, PhotoFormat::kHeif},
    Signature{"????ftypheix"sv, PhotoFormat::kHeif},
    Signature{"????ftyphevc"sv, PhotoFormat::kHeif},
    Signature{"????ftypheim"sv, PhotoFormat::kHeif},
    Signature{"????ftypheis"sv, PhotoFormat::kHeif},
    Signature{"????ftyphevm"sv, PhotoFormat::kHeif},
    Signature{"????ftyphevs"sv, PhotoFormat::kHeif},
    Signature{"????ftypmif1"sv, PhotoFormat::kHeif},
    Signature{"????ftypmsf1"sv, PhotoFormat::kHeif},
    Signature{"????ftypavif"sv, PhotoFormat::kAvif},
    Signature{"RIFF????WEBP"sv, PhotoFormat::kWebp},
    Signature{"\xFF\x0A"sv, PhotoFormat::kJpegXl},  // a bare codestream
    Signature{"\0\0\0\x0CJXL \r\n\x87\n"sv, PhotoFormat::kJpegXl},
};

bool Matches(std::string_view pattern, std::span<const std::uint8_t> head) {
  if (head.size() < pattern.size()) return false;
  return std::equal(pattern.begin(), pattern.end(), head.begin(), [](char expected, auto byte) {
    return expected == kAnyByte || static_cast<std::uint8_t>(expected) == byte;
  });
}

}  // namespace

std::optional<PhotoFormat> FormatFromContent(std::span<const std::uint8_t> head) {
  for (const Signature& signature : kSignatures) {
    if (Matches(signature.pattern, head)) return signature.format;
  }
  return std::nullopt;
}

}  // namespace lumiframe::imaging
