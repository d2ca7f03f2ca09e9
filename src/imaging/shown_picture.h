// ShownPicture: a slide's reduced picture as the slide shows it, turned and cropped.
#pragma once

#include <optional>

#include "base/image.h"
#include "imaging/crop.h"
#include "imaging/rotation.h"

namespace lumiframe::imaging {

// A copy of picture with the rotation code applied first and then, when photoCrop is given, cut
// to that rectangle (in full-size photo pixels, scaled by 1 / reductionRatio). Nothing when the
// crop leaves no pixel: the thumbnail then draws only its frame.
std::optional<base::Image> ShownPicture(const base::Image& picture, RotationCode rotation,
                                        const std::optional<CropRect>& photoCrop,
                                        float reductionRatio);

}  // namespace lumiframe::imaging
