// LoadPhotos: new slides for photos, with their reduced pictures, the way Add Photos makes them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/progress.h"
#include "base/random.h"
#include "doc/movie_settings.h"
#include "doc/slide.h"
#include "imaging/load_picture.h"
#include "publish/photos/prepared_picture_cache.h"

namespace lumiframe::publish {

struct SkippedPhoto {
  std::string name;    // the file name, without its folder
  std::string reason;  // why it could not be loaded
};

struct LoadedPhotos {
  std::vector<std::unique_ptr<doc::Slide>> slides;  // in the order given, not yet fitted
  std::vector<SkippedPhoto> skipped;                // in the order given
};

// For each photo in order: a new slide (random transition from `random`) with that path and its
// reduced picture. A photo that cannot be loaded, or whose path is longer than a slide holds, is
// skipped and named. The progress range is 0 to the number of photos, with doc::kLoadingMessage;
// the loop stops when the user cancels, keeping what it loaded. Photos load on `workers` threads
// (0: one per core); the slides are the same for any number. The album's Add Photos rules (fit
// to the frame, the selection) are the editor's AddSlides.
// load gives a photo's reduced picture (imaging::LoadPicture, or a way that does more with the
// same decoding).
using PhotoLoader =
    std::function<base::Result<imaging::ReducedPicture>(const std::filesystem::path& photo)>;
LoadedPhotos LoadPhotos(std::span<const std::filesystem::path> photos, base::Progress& progress,
                        base::RandomGenerator& random = base::ProcessRandom(), int workers = 0,
                        const PhotoLoader& load = imaging::LoadPicture);

// LoadPhotos for slides that join an album of settings: each photo is decoded once for its reduced
// picture and for the picture the whole movie will ask of its new slide, which pictures keeps
// (LoadPictureAndPrepare), so preparing the movie finds it ready.
LoadedPhotos LoadPhotosAndPrepare(std::span<const std::filesystem::path> photos,
                                  base::Progress& progress, const doc::MovieSettings& settings,
                                  PreparedPictureCache& pictures,
                                  base::RandomGenerator& random = base::ProcessRandom());

}  // namespace lumiframe::publish
