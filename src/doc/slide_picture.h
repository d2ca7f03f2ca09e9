// LoadSlidePicture: gives a slide the reduced picture of its photo.
#pragma once

#include "base/result.h"
#include "doc/slide.h"

namespace lumiframe::doc {

// Loads the reduced picture of the photo at slide.path with the photo's upright size and reduction
// ratio. On failure (a missing file, a name or content that is not a supported photo, a damaged
// image) the slide is left unchanged and the reason returned.
base::Status LoadSlidePicture(Slide& slide);

}  // namespace lumiframe::doc
