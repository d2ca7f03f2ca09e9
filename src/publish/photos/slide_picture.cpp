// Loading a slide's reduced picture.
#include "publish/photos/slide_picture.h"

namespace lumiframe::publish {
namespace {

void SetPhotoFacts(doc::Slide& slide, const imaging::ReducedPicture& reduced) {
  slide.reductionRatio = reduced.reductionRatio;
  slide.photoWidth = reduced.photoWidth;
  slide.photoHeight = reduced.photoHeight;
}

}  // namespace

// The facts are copied before the pixels are moved out of reduced, and the new image replaces any
// picture the slide already holds.
void SetSlidePicture(doc::Slide& slide, imaging::ReducedPicture reduced) {
  SetPhotoFacts(slide, reduced);
  slide.picture = std::make_unique<base::Image>(std::move(reduced.picture));
}

base::Status LoadSlidePicture(doc::Slide& slide) {
  auto loaded = imaging::LoadPicture(std::filesystem::path(slide.path.Str()));
  // Returning here, before SetSlidePicture, is what leaves a slide unchanged when its photo fails.
  if (!loaded) return loaded.GetError();
  SetSlidePicture(slide, std::move(loaded).Value());
  return base::Done{};
}

base::Status LoadSlidePhotoSize(doc::Slide& slide) {
  auto probed = imaging::ProbePicture(std::filesystem::path(slide.path.Str()));
  if (!probed) return probed.GetError();
  // Only the facts are taken from the probe; slide.picture is not touched.
  SetPhotoFacts(slide, probed.Value());
  return base::Done{};
}

}  // namespace lumiframe::publish
