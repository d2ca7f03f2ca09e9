// PictureRequest: what one slide's prepared picture is made from.
#pragma once

#include <compare>
#include <filesystem>

#include "base/result.h"
#include "imaging/prepare_movie_picture.h"
#include "publish/description/slide_export.h"

namespace lumiframe::publish {

// Every input of the preparation besides the output's name: the photo file (its content,
// orientation and colour profile included, is the file's), the zoom percent the picture is sized
// for, the frame and the movie's background, which transparent photos are laid on. The JPEG quality
// is fixed. Anything that comes to change the prepared bytes joins these fields, and the picture
// cache's key with them.
struct PictureRequest {
  std::filesystem::path photo;
  int percent = 100;
  FrameSize frame;
  imaging::Backdrop backdrop;

  friend auto operator<=>(const PictureRequest&, const PictureRequest&) = default;
};

// Prepares the picture request asks for at outputPath, with PrepareMoviePictureAt's results and
// errors.
inline base::Result<imaging::PreparedPicture> PreparePicture(
    const PictureRequest& request, const std::filesystem::path& outputPath) {
  return imaging::PrepareMoviePictureAt(request.photo, request.percent, request.frame.width,
                                        request.frame.height, request.backdrop, outputPath);
}

}  // namespace lumiframe::publish
