// PrepareMoviePicture: the JPEG copy of a photo that a movie embeds, sized for the movie's frame.
#pragma once

#include <filesystem>

#include "base/image.h"
#include "base/result.h"
#include "base/temporary_files.h"
#include "imaging/backdrop.h"

namespace lumiframe::imaging {

// The JPEG quality of prepared pictures.
inline constexpr int kPreparedJpegQuality = 90;

struct PreparedPicture {
  std::filesystem::path path;  // a temporary file listed in the command's TemporaryFiles
  float preparedWidth;         // size in pixels before truncation, as the movie is told
  float preparedHeight;
};

// Writes the photo at photoPath, upright, as a 24-bit JPEG of quality 90 into a fresh file of
// files: reduced by one factor so it fits percent of a frameWidth x frameHeight frame when it is
// larger than that in both directions, otherwise at its own size (never enlarged), its transparent
// parts laid on backdrop (the movie's background). The format comes from the content, whatever
// the name. On failure nothing is left on disk: the error is that of
// DecodePhoto, kInvalidInput for a percent that leaves no pixel, or kIo when the JPEG cannot be
// written.
base::Result<PreparedPicture> PrepareMoviePicture(const std::filesystem::path& photoPath,
                                                  int percent, int frameWidth, int frameHeight,
                                                  Backdrop backdrop, base::TemporaryFiles& files);

// The same, written to outputPath, which the caller chose and lists for deletion; nothing is left
// there on failure. Safe to call from several threads at once for different outputs.
base::Result<PreparedPicture> PrepareMoviePictureAt(const std::filesystem::path& photoPath,
                                                    int percent, int frameWidth, int frameHeight,
                                                    Backdrop backdrop,
                                                    const std::filesystem::path& outputPath);

// The picture PrepareMoviePictureAt would write, as pixels and without the JPEG round trip: for
// drawing the movie larger than its frame, from a frame of that larger size. Its errors are
// those of DecodePhoto and kInvalidInput for a percent that leaves no pixel.
base::Result<base::Image> DecodeMoviePicture(const std::filesystem::path& photoPath, int percent,
                                             int frameWidth, int frameHeight, Backdrop backdrop);

}  // namespace lumiframe::imaging
