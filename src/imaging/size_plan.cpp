// Size rules of reduced and prepared pictures, and the JPEG decoder's shrink.
#include "imaging/size_plan.h"

#include <algorithm>
#include <string>

namespace lumiframe::imaging {

// Works out target sizes by arithmetic alone and keeps no state. Both planners apply one scale to
// the two sides, so proportions hold up to the truncation to whole pixels, and both return a small
// enough photo at its own size. They differ at the bottom end: PlanPictureSize raises a vanishing
// side to 1, while PlanPreparedSize returns an error. JpegLoadShrink stands apart and picks a
// power of two for a given factor.
PictureSize PlanPictureSize(int width, int height) {
  // Single precision on purpose: the stored ratio and the truncated side depend on it.
  const float widthRatio = static_cast<float>(width) / kPictureSide;
  const float heightRatio = static_cast<float>(height) / kPictureSide;
  if (widthRatio < 1.0f && heightRatio < 1.0f) return {width, height, 1.0f};
  if (widthRatio > heightRatio) {
    const int reducedHeight = static_cast<int>(static_cast<float>(height) / widthRatio);
    return {kPictureSide, std::max(1, reducedHeight), widthRatio};
  }
  const int reducedWidth = static_cast<int>(static_cast<float>(width) / heightRatio);
  return {std::max(1, reducedWidth), kPictureSide, heightRatio};
}

base::Result<PreparedSize> PlanPreparedSize(int width, int height, int percent, int frameWidth,
                                            int frameHeight) {
  if (width < 1 || height < 1 || frameWidth < 1 || frameHeight < 1) {
    return base::MakeError(base::ErrorKind::kInvalidInput,
                           "a picture or frame size is not positive");
  }
  const float widthScale =
      static_cast<float>(static_cast<double>(percent) * frameWidth * 0.01 / width);
  const float heightScale =
      static_cast<float>(static_cast<double>(percent) * frameHeight * 0.01 / height);
  const float scale = heightScale < widthScale ? heightScale : widthScale;
  // Float products, as the sizes are reported: 2000 * 0.32f is exactly 640 in float.
  const float targetWidth = static_cast<float>(width) * scale;
  const float targetHeight = static_cast<float>(height) * scale;
  // Both targets share the smaller scale, so a photo that exceeds the frame on one side only is
  // reduced too: 2000x100 for 640x480 at 100 percent has scales 0.32 and 4.8 and becomes 640x32.
  const bool largerBothWays = width > targetWidth && height > targetHeight;
  if (!largerBothWays) {
    return PreparedSize{width, height, static_cast<float>(width), static_cast<float>(height)};
  }
  const PreparedSize reduced{static_cast<int>(targetWidth), static_cast<int>(targetHeight),
                             targetWidth, targetHeight};
  if (reduced.width < 1 || reduced.height < 1) {
    return base::MakeError(
        base::ErrorKind::kInvalidInput,
        "a picture at " + std::to_string(percent) + "% of the frame has no pixels");
  }
  return reduced;
}

int JpegLoadShrink(double factor) {
  // Tried from the largest down: 15.625 misses the 16 needed for 8 but reaches the 8 needed for 4,
  // which leaves about 3.9 to the resampler. A factor below 4 gives 1.
  for (int shrink : {8, 4, 2}) {
    if (factor >= 2.0 * shrink) return shrink;
  }
  return 1;
}

}  // namespace lumiframe::imaging
