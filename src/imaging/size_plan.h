// The size rules of reduced pictures, prepared pictures and JPEG shrink-on-load; pure arithmetic.
#pragma once

#include "base/result.h"

namespace lumiframe::imaging {

// The longer side of a slide's reduced picture.
inline constexpr int kPictureSide = 256;

struct PictureSize {
  int width;
  int height;
  float reductionRatio;  // photo size / picture size; 1 when the photo is kept as it is
};

// The reduced picture of a photo of width x height (both at least 1): kept when both sides are
// below kPictureSide, otherwise the longer side becomes kPictureSide and the other shrinks by the
// same ratio (truncated, at least 1 pixel). 4000x3000 gives 256x192 at 15.625.
PictureSize PlanPictureSize(int width, int height);

struct PreparedSize {
  int width;  // the pixels the prepared file gets
  int height;
  float preparedWidth;  // the size reported to the movie, before truncation
  float preparedHeight;
};

// The prepared picture of a photo of width x height that may cover percent of a frame of
// frameWidth x frameHeight: reduced by one factor to fit when larger than that in both
// directions, otherwise kept; never enlarged. Fails when the reduction leaves no pixel (a percent
// below 1) or a size is not positive.
base::Result<PreparedSize> PlanPreparedSize(int width, int height, int percent, int frameWidth,
                                            int frameHeight);

// The JPEG decoder's own shrink (1, 2, 4 or 8) for a total reduction by factor: the largest that
// still leaves a reduction of at least two for the resampler, which filters better.
int JpegLoadShrink(double factor);

}  // namespace lumiframe::imaging
