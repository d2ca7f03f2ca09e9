// LoadPhotos: new slides for photos, with their reduced pictures, the way Add Photos makes them.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/progress.h"
#include "base/random.h"
#include "doc/slide.h"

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
LoadedPhotos LoadPhotos(std::span<const std::filesystem::path> photos, base::Progress& progress,
                        base::RandomGenerator& random = base::ProcessRandom(), int workers = 0);

}  // namespace lumiframe::publish
