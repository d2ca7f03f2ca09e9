// MovieValues: the four movie values a build reads from its description and the album mirrors.
#pragma once

#include "xml/colour.h"

namespace lumiframe::builder {

inline constexpr int kDefaultFrameWidth = 320;
inline constexpr int kDefaultFrameHeight = 240;
inline constexpr int kDefaultFrameRate = 15;
// The header holds the rate in 8.8 fixed point, so 255 is the highest whole rate it can say; frame
// counts use the same rate the header says.
inline constexpr int kMaxFrameRate = 255;

struct MovieValues {
  int frameWidth = kDefaultFrameWidth;    // W: the picture area, pixels
  int frameHeight = kDefaultFrameHeight;  // H
  int frameRate = kDefaultFrameRate;      // frames per second, 0 to kMaxFrameRate
  xml::Colour backgroundColour = xml::kBlack;

  friend bool operator==(const MovieValues&, const MovieValues&) = default;
};

}  // namespace lumiframe::builder
