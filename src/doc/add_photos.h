// AddPhotos: appends one slide per photo, the way the Add Photos command does.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/progress.h"
#include "base/random.h"
#include "doc/album.h"

namespace lumiframe::doc {

// The message the progress display shows while photos load.
inline constexpr char kLoadingMessage[] = "Loading...\n\nPlease wait";

struct SkippedPhoto {
  std::string name;    // the file name, without its folder
  std::string reason;  // why it could not be loaded
};

struct AddPhotosOutcome {
  int added = 0;
  std::vector<SkippedPhoto> skipped;  // in the order given
};

// For each photo in order: a new slide (random transition from `random`) with that path and its
// reduced picture, fitted to the album's frame and appended; the album is marked modified when a
// slide was added. A photo that cannot be loaded is skipped and named in the outcome. The progress
// range is 0 to the number of photos; the loop stops when the user cancels, keeping what it added.
// Photos load on `workers` threads (0: one per core); the outcome is the same for any number.
AddPhotosOutcome AddPhotos(Album& album, std::span<const std::filesystem::path> photos,
                           base::Progress& progress,
                           base::RandomGenerator& random = base::ProcessRandom(), int workers = 0);

}  // namespace lumiframe::doc
