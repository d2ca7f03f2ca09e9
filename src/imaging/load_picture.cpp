// Loading a slide's reduced picture from its photo.
#include "imaging/load_picture.h"

#include "imaging/photo_decoder.h"
#include "imaging/picture_choices.h"
#include "imaging/size_plan.h"

namespace lumiframe::imaging {

// Turns a photo path into a ReducedPicture, either with its pixels or with its planned
// measurements alone. Both ways check the name first and pass the first error on unchanged.
base::Result<ReducedPicture> LoadPicture(const std::filesystem::path& path) {
  if (auto named = CheckPhotoName(path); !named) return named.GetError();
  float reductionRatio = 1.0f;
  auto decoded = DecodePhoto(path, ReducedPictureChoice(reductionRatio), kListBackdrop);
  if (!decoded) return decoded.GetError();
  return ToReducedPicture(decoded.Value().image, decoded.Value().upright, reductionRatio);
}

base::Result<ReducedPicture> ProbePicture(const std::filesystem::path& path) {
  if (auto named = CheckPhotoName(path); !named) return named.GetError();
  auto size = ReadUprightSize(path);
  if (!size) return size.GetError();
  const PictureSize planned = PlanPictureSize(size.Value().width, size.Value().height);
  // The image stays empty: the ratio comes from PlanPictureSize, and the width and height are the
  // photo's upright size, not the reduced one.
  return ReducedPicture{base::Image(), planned.reductionRatio, size.Value().width,
                        size.Value().height};
}

}  // namespace lumiframe::imaging
