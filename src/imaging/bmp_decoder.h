// DecodeBmp: our own reader of Windows bitmaps, so no general-purpose image library ever sees one.
#pragma once

#include <cstdint>
#include <span>

#include "base/image.h"
#include "base/result.h"

namespace lumiframe::imaging {

struct BmpSize {
  int width;
  int height;
  std::uint64_t fileBytes;  // where the last pixel row ends: nothing after it need be read
};

// The size the headers claim; fails on headers that are cut short or malformed, and on sizes
// beyond the photo limits. Needs the file's first kBmpHeadBytes bytes at most.
base::Result<BmpSize> ReadBmpSize(std::span<const std::uint8_t> file);
inline constexpr std::size_t kBmpHeadBytes = 14 + 40;

// The whole bitmap as RGB. Reads 1, 4 and 8 bits with a palette (8 and 4 also run-length
// compressed), 16 and 32 bits with or without bit-field masks, 24 bits, bottom-up and top-down
// rows, and the OS/2 header. Embedded JPEG or PNG bitmaps and other compressions are refused with
// kUnsupported; missing pixel rows or run-length data with kInvalidInput.
base::Result<base::Image> DecodeBmp(std::span<const std::uint8_t> file);

}  // namespace lumiframe::imaging
