// Loading a slide's reduced picture.
#include "doc/slide_picture.h"

#include "imaging/load_picture.h"

namespace lumiframe::doc {

namespace {

using PictureReader = base::Result<imaging::ReducedPicture> (*)(const std::filesystem::path&);

// Both loaders run through here and differ only in the reader and in whether the pixels are kept.
base::Status ReadInto(Slide& slide, PictureReader read, bool keepPicture) {
  auto loaded = read(std::filesystem::path(slide.path.Str()));
  // The slide is first written after this check, so a failed read leaves its old picture and sizes
  // together.
  if (!loaded) return loaded.GetError();
  imaging::ReducedPicture& reduced = loaded.Value();
  if (keepPicture) slide.picture = std::make_unique<imaging::Image>(std::move(reduced.picture));
  slide.reductionRatio = reduced.reductionRatio;
  slide.photoWidth = reduced.photoWidth;
  slide.photoHeight = reduced.photoHeight;
  return base::Done{};
}

}  // namespace

base::Status LoadSlidePicture(Slide& slide) { return ReadInto(slide, imaging::LoadPicture, true); }

// Takes the sizes and the ratio but drops the reader's picture; one the slide already holds stays.
base::Status LoadSlidePhotoSize(Slide& slide) {
  return ReadInto(slide, imaging::ProbePicture, false);
}

}  // namespace lumiframe::doc
