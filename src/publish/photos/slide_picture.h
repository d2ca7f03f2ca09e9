// LoadSlidePicture: gives a slide the reduced picture of its photo.
#pragma once

#include "base/result.h"
#include "doc/slide.h"
#include "imaging/load_picture.h"

namespace lumiframe::publish {

// These may run on several threads at once, each for its own slide: they share nothing but
// libvips, which is thread-safe (the project reader loads pictures so).

// Loads the reduced picture of the photo at slide.path with the photo's upright size and reduction
// ratio. On failure (a missing file, a name or content that is not a supported photo, a damaged
// image) the slide is left unchanged and the reason returned.
base::Status LoadSlidePicture(doc::Slide& slide);

// Gives the slide a picture LoadPicture loaded, with its photo's size and reduction ratio.
void SetSlidePicture(doc::Slide& slide, imaging::ReducedPicture reduced);

// The photo's size and reduction ratio from its header alone, leaving the slide without a picture:
// for albums that are published and never shown. A damaged photo passes here and is left out of
// the movie when its picture is prepared.
base::Status LoadSlidePhotoSize(doc::Slide& slide);

}  // namespace lumiframe::publish
