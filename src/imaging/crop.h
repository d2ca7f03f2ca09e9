// Cropping a slide's reduced picture to the crop rectangle kept in full-size photo pixels.
#pragma once

#include <optional>

#include "base/image.h"

namespace lumiframe::imaging {

// A rectangle of kept pixels: left and top included, right and bottom excluded.
struct CropRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  friend bool operator==(const CropRect&, const CropRect&) = default;
};

// The rectangle in the reduced picture's pixels: each value divided by reductionRatio and
// truncated. 400, 300, 2000, 1500 at 15.625 gives 25, 19, 128, 96.
CropRect ScaleCrop(const CropRect& photoCrop, float reductionRatio);

// The part of picture inside rect, after clamping rect to the picture and putting reversed edges in
// order; nothing when no pixel is left.
std::optional<base::Image> Crop(const base::Image& picture, const CropRect& rect);

}  // namespace lumiframe::imaging
