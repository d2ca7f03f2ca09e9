// MovieValues: the four movie values a build reads from its description and the album mirrors.
#pragma once

#include "doc/colour.h"

namespace lumiframe::builder {

inline constexpr int kDefaultFrameWidth = 320;
inline constexpr int kDefaultFrameHeight = 240;
inline constexpr int kDefaultFrameRate = 15;

struct MovieValues {
  int frameWidth = kDefaultFrameWidth;    // W: the picture area, pixels
  int frameHeight = kDefaultFrameHeight;  // H
  int frameRate = kDefaultFrameRate;      // frames per second
  doc::Colour backgroundColour = doc::kBlack;

  friend bool operator==(const MovieValues&, const MovieValues&) = default;
};

}  // namespace lumiframe::builder
