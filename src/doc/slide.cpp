// Creating slides and fitting their pictures to the frame.
#include "doc/slide.h"

#include "vocabulary/transition_catalogue.h"

namespace lumiframe::doc {

std::unique_ptr<Slide> NewSlide(base::RandomGenerator& random) {
  auto slide = std::make_unique<Slide>();
  slide->transitionId = vocabulary::RandomNewSlideTransition(random);
  return slide;
}

void FitSlideToFrame(Slide& slide, int frameWidth, int frameHeight) {
  if (slide.picture == nullptr || slide.photoWidth <= 0 || slide.photoHeight <= 0) return;
  const double widthRatio = static_cast<double>(frameWidth) / slide.photoWidth;
  // Only the height ratio passes through single precision; stored keys depend on the difference
  // (a 300x400 photo in 640x480 lands at x 139, not 140).
  const double heightRatio =
      static_cast<float>(static_cast<double>(frameHeight) / slide.photoHeight);
  const double scale = widthRatio < heightRatio ? widthRatio : heightRatio;
  slide.start.xPos = static_cast<int>((frameWidth - slide.photoWidth * scale) * 0.5);
  slide.start.yPos = static_cast<int>((frameHeight - slide.photoHeight * scale) * 0.5);
  slide.end = slide.start;
}

}  // namespace lumiframe::doc
