// Loading a slide's picture while preparing its movie picture.
#include "publish/photos/load_and_prepare.h"

#include <optional>
#include <system_error>
#include <utility>

#include "imaging/photo_pictures.h"

namespace lumiframe::publish {

base::Result<imaging::ReducedPicture> LoadPictureAndPrepare(
    const PictureRequest& request, PreparedPictureCache& pictures,
    const std::filesystem::path& outputPath) {
  std::optional<imaging::ReducedPicture> reduced;
  const auto prepareBoth =
      [&reduced](const PictureRequest& wanted,
                 const std::filesystem::path& output) -> base::Result<imaging::PreparedPicture> {
    auto both = imaging::LoadAndPreparePicture(wanted.photo, wanted.percent, wanted.frame.width,
                                               wanted.frame.height, wanted.backdrop, output);
    if (!both) return both.GetError();
    reduced = std::move(both.Value().reduced);
    return both.Value().prepared;
  };
  // Only the kept copy is wanted here; a movie picture that cannot be made is the movie's to tell.
  (void)pictures.Prepare(request, outputPath, prepareBoth);
  std::error_code ignored;
  std::filesystem::remove(outputPath, ignored);
  if (reduced) return std::move(*reduced);
  return imaging::LoadPicture(request.photo);
}

}  // namespace lumiframe::publish
