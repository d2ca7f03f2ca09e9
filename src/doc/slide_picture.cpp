// Loading a slide's reduced picture.
#include "doc/slide_picture.h"

#include "imaging/load_picture.h"

namespace lumiframe::doc {

base::Status LoadSlidePicture(Slide& slide) {
  auto loaded = imaging::LoadPicture(std::filesystem::path(slide.path.Str()));
  if (!loaded) return loaded.GetError();
  imaging::ReducedPicture& reduced = loaded.Value();
  slide.picture = std::make_unique<imaging::Image>(std::move(reduced.picture));
  slide.reductionRatio = reduced.reductionRatio;
  slide.photoWidth = reduced.photoWidth;
  slide.photoHeight = reduced.photoHeight;
  return base::Done{};
}

}  // namespace lumiframe::doc
