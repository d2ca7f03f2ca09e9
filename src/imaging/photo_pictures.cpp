// Both pictures of a photo from one decoding.
#include "imaging/photo_pictures.h"

#include "imaging/photo_decoder.h"
#include "imaging/picture_choices.h"
#include "imaging/size_plan.h"

namespace lumiframe::imaging {

// Checks the name, then decodes once for both pictures. While decoding, the two size choices also
// fill planned and reductionRatio, so these mean something only after it succeeds. The list
// picture is built before the JPEG is saved, so its failure leaves outputPath untouched.
base::Result<PhotoPictures> LoadAndPreparePicture(const std::filesystem::path& photoPath,
                                                  int percent, int frameWidth, int frameHeight,
                                                  Backdrop backdrop,
                                                  const std::filesystem::path& outputPath) {
  if (auto named = CheckPhotoName(photoPath); !named) return named.GetError();
  PreparedSize planned{};
  float reductionRatio = 1.0f;
  // The movie picture goes first because the first wish sets the JPEG's shrink-on-load; swapped,
  // the decode would be fitted to the list picture.
  auto decoded = DecodePhotoForTwo(
      photoPath, {PreparedPictureChoice(percent, frameWidth, frameHeight, planned), backdrop},
      {ReducedPictureChoice(reductionRatio), kListBackdrop});
  if (!decoded) return decoded.GetError();
  auto reduced =
      ToReducedPicture(decoded.Value().second, decoded.Value().first.upright, reductionRatio);
  if (!reduced) return reduced.GetError();
  auto prepared = SavePreparedPicture(decoded.Value().first.image, planned, outputPath);
  if (!prepared) return prepared.GetError();
  return PhotoPictures{std::move(reduced).Value(), prepared.Value()};
}

}  // namespace lumiframe::imaging
