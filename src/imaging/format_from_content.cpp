// Telling a photo's format from the signature at the start of its content.
#include <algorithm>
#include <array>

#include "imaging/photo_format.h"

namespace lumiframe::imaging {
namespace {

struct Signature {
  std::array<std::uint8_t, kFormatSignatureBytes> bytes;
  std::size_t length;
  PhotoFormat format;
};

constexpr std::array<Signature, 9> kSignatures{{
    {{0xFF, 0xD8, 0xFF}, 3, PhotoFormat::kJpeg},
    {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 8, PhotoFormat::kPng},
    {{'G', 'I', 'F', '8', '7', 'a'}, 6, PhotoFormat::kGif},
    {{'G', 'I', 'F', '8', '9', 'a'}, 6, PhotoFormat::kGif},
    {{'I', 'I', 42, 0}, 4, PhotoFormat::kTiff},
    {{'M', 'M', 0, 42}, 4, PhotoFormat::kTiff},
    {{'I', 'I', 43, 0}, 4, PhotoFormat::kTiff},  // BigTIFF
    {{'M', 'M', 0, 43}, 4, PhotoFormat::kTiff},
    {{'B', 'M'}, 2, PhotoFormat::kBmp},
}};

}  // namespace

std::optional<PhotoFormat> FormatFromContent(std::span<const std::uint8_t> head) {
  for (const Signature& signature : kSignatures) {
    if (head.size() < signature.length) continue;
    if (std::equal(signature.bytes.begin(), signature.bytes.begin() + signature.length,
                   head.begin())) {
      return signature.format;
    }
  }
  return std::nullopt;
}

}  // namespace lumiframe::imaging
