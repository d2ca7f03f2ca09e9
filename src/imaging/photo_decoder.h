// DecodePhoto: a photo file decoded upright, straight to the size its caller chose, as 8-bit RGB.
#pragma once

#include <filesystem>
#include <functional>
#include <vips/vips8>

#include "base/result.h"
#include "imaging/backdrop.h"

namespace lumiframe::imaging {

struct PixelSize {
  int width;
  int height;
};

// Picks the decoded size from the photo's upright size; never larger than it. An error stops the
// decoding and is passed on.
using SizeChoice = std::function<base::Result<PixelSize>(PixelSize upright)>;

struct DecodedPhoto {
  vips::VImage image;  // in memory: upright, exactly the chosen size, sRGB, 3 bands of 8 bits
  PixelSize upright;   // the photo's size as the camera meant it (its orientation applied)
};

// Decodes the photo at path. The format comes from the file's first bytes, never from its name,
// and only the JPEG, PNG, GIF, TIFF, BMP, HEIF (HEIC and AVIF), WebP and JPEG XL decoders run; of
// an animation, the first frame. The header is read first: sizes beyond the photo limits are
// refused before any pixel is decoded, and JPEG photos are decoded already shrunk when much
// smaller output is wanted. Colours are converted to sRGB from the photo's own profile, and
// transparent parts are laid on backdrop.
// Errors: kIo for a file that cannot be read; kUnsupported for content of another format or an
// absurd size; kInvalidInput for a damaged or truncated photo; or choose's own error.
base::Result<DecodedPhoto> DecodePhoto(const std::filesystem::path& path, const SizeChoice& choose,
                                       Backdrop backdrop);

// One picture DecodePhotoForTwo makes: its size chosen from the photo's upright size, its
// transparent parts laid on backdrop.
struct PictureWish {
  SizeChoice choose;
  Backdrop backdrop;
};

struct DecodedPair {
  DecodedPhoto first;
  vips::VImage second;  // in memory: upright, exactly its chosen size, 8-bit sRGB
};

// Two pictures of the photo at path from one decoding, with DecodePhoto's checks and errors. The
// first is exactly what DecodePhoto(path, first.choose, first.backdrop) gives: the photo is
// decoded with that picture's shrink-on-load. The second is resampled from the first when that is
// at least as large both ways and the photo is opaque, otherwise from the photo decoded whole
// (enlarged when the first's shrink left it smaller than the second).
base::Result<DecodedPair> DecodePhotoForTwo(const std::filesystem::path& path,
                                            const PictureWish& first, const PictureWish& second);

// The photo's upright size from its header alone, with the checks and errors of DecodePhoto;
// damaged pixels go unnoticed, since none are decoded.
base::Result<PixelSize> ReadUprightSize(const std::filesystem::path& path);

}  // namespace lumiframe::imaging
