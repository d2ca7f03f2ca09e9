// ReadProjectWithPictures: a project opened for the window, each photo decoded once for both its
// slide's reduced picture and its movie picture.
#pragma once

#include <filesystem>

#include "base/progress.h"
#include "base/report.h"
#include "doc/album.h"
#include "publish/photos/prepared_picture_cache.h"

namespace lumiframe::publish {

// doc::ReadProject with LoadSlidePicture, giving the same album and warnings, while pictures
// comes to keep the picture the whole movie asks of every slide (WholeMoviePictureRequest) from
// the same decoding of its photo. The file is read first with only the photos' headers, then the
// photos are decoded in album order on `workers` threads (0: one per core); progress counts
// each pass. A cancel keeps the slides whose pictures were loaded so far.
base::StatusReport ReadProjectWithPictures(doc::Album& album, const std::filesystem::path& path,
                                           base::Progress& progress, PreparedPictureCache& pictures,
                                           int workers = 0);

}  // namespace lumiframe::publish
