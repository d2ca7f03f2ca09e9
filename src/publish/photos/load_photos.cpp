// Loading photos as new slides.
#include "publish/photos/load_photos.h"

#include <string>

#include "base/ordered_work.h"
#include "doc/project_file.h"
#include "imaging/load_picture.h"
#include "publish/photos/slide_picture.h"

namespace lumiframe::publish {
namespace {

// A slide keeps its photo's whole path, so a path it cannot hold is refused before loading.
base::Result<imaging::ReducedPicture> LoadPhoto(const std::filesystem::path& photo) {
  if (photo.native().size() > doc::kMaxPathBytes) {
    return base::MakeError(base::ErrorKind::kInvalidInput,
                           "its path " + photo.string() + " is longer than the " +
                               std::to_string(doc::kMaxPathBytes) + " bytes a path can have");
  }
  return imaging::LoadPicture(photo);
}

}  // namespace

LoadedPhotos LoadPhotos(std::span<const std::filesystem::path> photos, base::Progress& progress,
                        base::RandomGenerator& random, int workers) {
  LoadedPhotos outcome;
  progress.SetRange(0, static_cast<int>(photos.size()), 1);
  progress.ShowMessage(doc::kLoadingMessage);
  // Photos load on every core; slides are made here in the given order, as one by one.
  base::OrderedWork<base::Result<imaging::ReducedPicture>> loading(
      photos.size(), workers > 0 ? workers : base::OneWorkerPerCore(),
      [&](std::size_t i) { return LoadPhoto(photos[i]); }, progress.StopToken());
  for (std::size_t i = 0; i < photos.size(); ++i) {
    auto loaded = loading.Take(i);
    if (!loaded) break;
    if (*loaded) {
      std::unique_ptr<doc::Slide> slide = doc::NewSlide(random);
      slide->path = photos[i].string();
      SetSlidePicture(*slide, std::move(*loaded).Value());
      outcome.slides.push_back(std::move(slide));
    } else {
      outcome.skipped.push_back({photos[i].filename().string(), loaded->GetError().message});
    }
    if (!progress.Step()) break;
  }
  return outcome;
}

}  // namespace lumiframe::publish
