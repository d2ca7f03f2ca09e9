// Loading photos as new slides.
#include "publish/photos/load_photos.h"

#include <mutex>
#include <string>

#include "base/ordered_work.h"
#include "base/temporary_directory.h"
#include "doc/project_file.h"
#include "imaging/load_picture.h"
#include "publish/description/movie_description_export.h"
#include "publish/photos/load_and_prepare.h"
#include "publish/photos/slide_picture.h"

namespace lumiframe::publish {
namespace {

// A slide keeps its photo's whole path, so a path it cannot hold is refused before loading.
base::Result<imaging::ReducedPicture> LoadPhoto(const std::filesystem::path& photo,
                                                const PhotoLoader& load) {
  if (photo.native().size() > doc::kMaxPathBytes) {
    return base::MakeError(base::ErrorKind::kInvalidInput,
                           "its path " + photo.string() + " is longer than the " +
                               std::to_string(doc::kMaxPathBytes) + " bytes a path can have");
  }
  return load(photo);
}

}  // namespace

LoadedPhotos LoadPhotos(std::span<const std::filesystem::path> photos, base::Progress& progress,
                        base::RandomGenerator& random, int workers, const PhotoLoader& load) {
  LoadedPhotos outcome;
  progress.SetRange(0, static_cast<int>(photos.size()), 1);
  progress.ShowMessage(doc::kLoadingMessage);
  // Photos load on every core; slides are made here in the given order, as one by one.
  base::OrderedWork<base::Result<imaging::ReducedPicture>> loading(
      photos.size(), workers > 0 ? workers : base::OneWorkerPerCore(),
      [&](std::size_t i) { return LoadPhoto(photos[i], load); }, progress.StopToken());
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

LoadedPhotos LoadPhotosAndPrepare(std::span<const std::filesystem::path> photos,
                                  base::Progress& progress, const doc::MovieSettings& settings,
                                  PreparedPictureCache& pictures, base::RandomGenerator& random) {
  auto folder = base::TemporaryDirectory::Create("lumiframe-loading-");
  if (!folder) return LoadPhotos(photos, progress, random);
  std::mutex naming;  // guards the folder's names, asked for by every worker
  const auto load = [&](const std::filesystem::path& photo) {
    doc::Slide slide;  // as the photo's new slide asks, before fitting, which moves it only
    slide.path = photo.string();
    std::filesystem::path output;
    {
      std::lock_guard lock(naming);
      output = folder.Value().UniqueName("picture", ".jpg");
    }
    return LoadPictureAndPrepare(WholeMoviePictureRequest(slide, settings), pictures, output);
  };
  return LoadPhotos(photos, progress, random, 0, load);
}

}  // namespace lumiframe::publish
