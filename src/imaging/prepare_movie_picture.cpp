// Preparing the JPEG picture a movie embeds for one slide.
#include "imaging/prepare_movie_picture.h"

#include "imaging/photo_decoder.h"
#include "imaging/size_plan.h"
#include "imaging/vips_image.h"
#include "imaging/vips_runtime.h"

namespace lumiframe::imaging {
namespace {

base::Status SaveJpeg(const vips::VImage& image, const std::filesystem::path& path) {
  try {
    // No metadata: the pixels are already upright, and the movie needs nothing else.
    image.jpegsave(path.c_str(),
                   vips::VImage::option()->set("Q", kPreparedJpegQuality)->set("strip", true));
    return base::Done{};
  } catch (const vips::VError& error) {
    vips_error_clear();
    return VipsError(base::ErrorKind::kIo, "cannot write the picture \"" + path.string() + "\"",
                     OneLine(error.what()));
  }
}

// The photo decoded upright at the size the movie's picture is prepared at; `planned` receives
// that size.
base::Result<DecodedPhoto> DecodePlanned(const std::filesystem::path& photoPath, int percent,
                                         int frameWidth, int frameHeight, Backdrop backdrop,
                                         PreparedSize& planned) {
  return DecodePhoto(
      photoPath,
      [&](PixelSize upright) -> base::Result<PixelSize> {
        auto size =
            PlanPreparedSize(upright.width, upright.height, percent, frameWidth, frameHeight);
        if (!size) return size.GetError();
        planned = size.Value();
        return PixelSize{planned.width, planned.height};
      },
      backdrop);
}

}  // namespace

base::Result<PreparedPicture> PrepareMoviePictureAt(const std::filesystem::path& photoPath,
                                                    int percent, int frameWidth, int frameHeight,
                                                    Backdrop backdrop,
                                                    const std::filesystem::path& outputPath) {
  PreparedSize planned{};
  auto decoded = DecodePlanned(photoPath, percent, frameWidth, frameHeight, backdrop, planned);
  if (!decoded) return decoded.GetError();
  if (auto saved = SaveJpeg(decoded.Value().image, outputPath); !saved) {
    std::error_code ignored;  // whatever part was written; the caller's list may hold the name
    std::filesystem::remove(outputPath, ignored);
    return saved.GetError();
  }
  return PreparedPicture{outputPath, planned.preparedWidth, planned.preparedHeight};
}

base::Result<PreparedPicture> PrepareMoviePicture(const std::filesystem::path& photoPath,
                                                  int percent, int frameWidth, int frameHeight,
                                                  Backdrop backdrop, base::TemporaryFiles& files) {
  const std::filesystem::path path = files.NewPath("picture", ".jpg");
  auto prepared =
      PrepareMoviePictureAt(photoPath, percent, frameWidth, frameHeight, backdrop, path);
  if (!prepared) files.Delete(path);
  return prepared;
}

base::Result<base::Image> DecodeMoviePicture(const std::filesystem::path& photoPath, int percent,
                                             int frameWidth, int frameHeight, Backdrop backdrop) {
  PreparedSize planned{};
  auto decoded = DecodePlanned(photoPath, percent, frameWidth, frameHeight, backdrop, planned);
  if (!decoded) return decoded.GetError();
  return ToImage(decoded.Value().image);
}

}  // namespace lumiframe::imaging
