// LoadAndPreparePicture: a photo's reduced picture and its prepared movie picture from one
// decoding, for photos that are shown in the list and will be in the movie.
#pragma once

#include <filesystem>

#include "base/result.h"
#include "imaging/backdrop.h"
#include "imaging/load_picture.h"
#include "imaging/prepare_movie_picture.h"

namespace lumiframe::imaging {

struct PhotoPictures {
  ReducedPicture reduced;
  PreparedPicture prepared;
};

// What LoadPicture(photoPath) and PrepareMoviePictureAt(photoPath, percent, frameWidth,
// frameHeight, backdrop, outputPath) give, decoding the photo once, at the shrink-on-load of the
// movie picture, which is written byte for byte as PrepareMoviePictureAt writes it. The reduced
// picture is resampled from that same decoding: from the movie picture when that is no smaller
// (opaque photos), else from the decoded photo, so its pixels may differ from LoadPicture's by a
// resampling, never in size, orientation or ratio. Errors are those of either; on failure
// nothing is left at outputPath.
base::Result<PhotoPictures> LoadAndPreparePicture(const std::filesystem::path& photoPath,
                                                  int percent, int frameWidth, int frameHeight,
                                                  Backdrop backdrop,
                                                  const std::filesystem::path& outputPath);

}  // namespace lumiframe::imaging
