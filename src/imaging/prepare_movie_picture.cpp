// Preparing the JPEG picture a movie embeds for one slide.
#include "imaging/prepare_movie_picture.h"

#include "imaging/photo_decoder.h"
#include "imaging/picture_choices.h"
#include "imaging/size_plan.h"
#include "imaging/vips_image.h"

namespace lumiframe::imaging {
namespace {

// The photo decoded upright at the size the movie's picture is prepared at; `planned` receives
// that size.
base::Result<DecodedPhoto> DecodePlanned(const std::filesystem::path& photoPath, int percent,
                                         int frameWidth, int frameHeight, Backdrop backdrop,
                                         PreparedSize& planned) {
  // planned is written during this call, once the header has given the upright size, so read it
  // only after success.
  return DecodePhoto(photoPath, PreparedPictureChoice(percent, frameWidth, frameHeight, planned),
                     backdrop);
}

}  // namespace

// Decodes to the planned size, then saves. The name is not checked here, unlike in
// LoadAndPreparePicture. The plan is a local of each call, so parallel calls do not share it.
base::Result<PreparedPicture> PrepareMoviePictureAt(const std::filesystem::path& photoPath,
                                                    int percent, int frameWidth, int frameHeight,
                                                    Backdrop backdrop,
                                                    const std::filesystem::path& outputPath) {
  PreparedSize planned{};
  auto decoded = DecodePlanned(photoPath, percent, frameWidth, frameHeight, backdrop, planned);
  if (!decoded) return decoded.GetError();
  // planned goes along because the result reports its fractional size, which the decoded image's
  // whole pixels no longer show.
  return SavePreparedPicture(decoded.Value().image, planned, outputPath);
}

base::Result<PreparedPicture> PrepareMoviePicture(const std::filesystem::path& photoPath,
                                                  int percent, int frameWidth, int frameHeight,
                                                  Backdrop backdrop, base::TemporaryFiles& files) {
  const std::filesystem::path path = files.NewPath("picture", ".jpg");
  auto prepared =
      PrepareMoviePictureAt(photoPath, percent, frameWidth, frameHeight, backdrop, path);
  // A failed decode wrote nothing and a failed save has removed its partial file, so this mainly
  // gives back the path taken from files above.
  if (!prepared) files.Delete(path);
  return prepared;
}

// Shares DecodePlanned with PrepareMoviePictureAt, so equal arguments give the same size and
// backdrop.
base::Result<base::Image> DecodeMoviePicture(const std::filesystem::path& photoPath, int percent,
                                             int frameWidth, int frameHeight, Backdrop backdrop) {
  // Needed only as the place the size choice writes to; the pixels carry their own size.
  PreparedSize planned{};
  auto decoded = DecodePlanned(photoPath, percent, frameWidth, frameHeight, backdrop, planned);
  if (!decoded) return decoded.GetError();
  return ToImage(decoded.Value().image);
}

}  // namespace lumiframe::imaging
