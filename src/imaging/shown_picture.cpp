// Turning and cropping a slide's picture the way its thumbnail and preview show it.
#include "imaging/shown_picture.h"

namespace lumiframe::imaging {

std::optional<base::Image> ShownPicture(const base::Image& picture, RotationCode rotation,
                                        const std::optional<CropRect>& photoCrop,
                                        float reductionRatio) {
  base::Image turned = ApplyRotation(picture, rotation);
  if (!photoCrop.has_value()) return turned;
  return Crop(turned, ScaleCrop(*photoCrop, reductionRatio));
}

}  // namespace lumiframe::imaging
