// LoadPicture: the reduced picture a slide keeps of its photo, with the photo's size.
#pragma once

#include <filesystem>

#include "base/image.h"
#include "base/result.h"

namespace lumiframe::imaging {

struct ReducedPicture {
  base::Image picture;   // longer side at most 256 pixels, upright, transparency on kListBackdrop
  float reductionRatio;  // photo size / picture size; 1 when the photo was small enough
  int photoWidth;        // the photo's upright size (its orientation applied)
  int photoHeight;
};

// Loads the reduced picture of the photo at path. The name must end like a photo's (see
// FormatFromName), else kUnsupported; the content decides the decoder, and anything but JPEG, PNG,
// GIF, TIFF, BMP, HEIF, AVIF, WebP or JPEG XL content is refused. Other errors are those of
// DecodePhoto. A slide that already has a picture keeps it: callers ask only for slides without
// one.
base::Result<ReducedPicture> LoadPicture(const std::filesystem::path& path);

// LoadPicture's checks and sizes from the photo's header alone, with an empty picture: for work
// that shows no thumbnail, such as publishing from the command line. Damaged pixels are found
// only when the photo is prepared.
base::Result<ReducedPicture> ProbePicture(const std::filesystem::path& path);

}  // namespace lumiframe::imaging
