// The largest photo the program decodes, so a hostile or broken header cannot exhaust memory.
#pragma once

#include <cstdint>

namespace lumiframe::imaging {

// 2^27 pixels (about 134 million) lets through the photos of all but medium-format cameras and
// refuses headers that claim absurd sizes before any pixel is decoded.
inline constexpr std::int64_t kMaxPhotoPixels = std::int64_t{1} << 27;

inline bool WithinPhotoLimits(std::int64_t width, std::int64_t height) {
  return width >= 1 && height >= 1 && width * height <= kMaxPhotoPixels;
}

}  // namespace lumiframe::imaging
