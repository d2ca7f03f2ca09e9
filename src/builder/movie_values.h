// MovieValues: the four movie values a build reads from its description and the album mirrors.
#pragma once

#include "vocabulary/colour.h"
#include "xml/movie_fields.h"

namespace lumiframe::builder {

struct MovieValues {
  int frameWidth = xml::kFrameWidthField.fallback;    // W: the picture area, pixels
  int frameHeight = xml::kFrameHeightField.fallback;  // H
  // Frames per second within the field's range; frame counts use the same rate the header says.
  int frameRate = xml::kFrameRateField.fallback;
  vocabulary::Colour backgroundColour = vocabulary::kBlack;

  friend bool operator==(const MovieValues&, const MovieValues&) = default;
};

}  // namespace lumiframe::builder
