// Adding photos to the album as new slides.
#include "doc/add_photos.h"

#include <string>

#include "base/ordered_work.h"
#include "doc/slide_picture.h"
#include "imaging/load_picture.h"

namespace lumiframe::doc {
namespace {

// A slide keeps its photo's whole path, so a path it cannot hold is refused before loading.
base::Result<imaging::ReducedPicture> LoadPhoto(const std::filesystem::path& photo) {
  if (photo.native().size() > kMaxPathBytes) {
    return base::MakeError(base::ErrorKind::kInvalidInput,
                           "its path " + photo.string() + " is longer than the " +
                               std::to_string(kMaxPathBytes) + " bytes a path can have");
  }
  return imaging::LoadPicture(photo);
}

}  // namespace

AddPhotosOutcome AddPhotos(Album& album, std::span<const std::filesystem::path> photos,
                           base::Progress& progress, base::RandomGenerator& random, int workers) {
  AddPhotosOutcome outcome;
  progress.SetRange(0, static_cast<int>(photos.size()), 1);
  progress.ShowMessage(kLoadingMessage);
  // Photos load on every core; slides are made here in the given order, as one by one.
  base::OrderedWork<base::Result<imaging::ReducedPicture>> loading(
      photos.size(), workers > 0 ? workers : base::OneWorkerPerCore(),
      [&](std::size_t i) { return LoadPhoto(photos[i]); });
  const auto keepWaiting = [&] {
    progress.Pump();
    return !progress.WasCancelled();
  };
  for (std::size_t i = 0; i < photos.size(); ++i) {
    auto loaded = loading.Take(i, keepWaiting);
    if (!loaded) break;
    std::unique_ptr<Slide> slide = NewSlide(random);
    slide->path = photos[i].string();
    if (*loaded) {
      SetSlidePicture(*slide, std::move(*loaded).Value());
      FitSlideToFrame(*slide, album.GetFrameWidth(), album.GetFrameHeight());
      album.AppendSlide(std::move(slide));
      album.MarkModified();
      ++outcome.added;
    } else {
      outcome.skipped.push_back({photos[i].filename().string(), loaded->GetError().message});
    }
    progress.Advance();
    progress.Pump();
    if (progress.WasCancelled()) break;
  }
  return outcome;
}

}  // namespace lumiframe::doc
