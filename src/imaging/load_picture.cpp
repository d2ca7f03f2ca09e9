// Loading a slide's reduced picture from its photo.
#include "imaging/load_picture.h"

#include <cstring>

#include "imaging/photo_decoder.h"
#include "imaging/photo_format.h"
#include "imaging/size_plan.h"
#include "imaging/vips_image.h"

namespace lumiframe::imaging {

namespace {

base::Status CheckName(const std::filesystem::path& path) {
  if (FormatFromName(path.filename().string()) != PhotoFormat::kNone) return base::Done{};
  return base::MakeError(base::ErrorKind::kUnsupported,
                         "\"" + path.string() + "\" is not named like a photo");
}

}  // namespace

base::Result<ReducedPicture> LoadPicture(const std::filesystem::path& path) {
  if (auto named = CheckName(path); !named) return named.GetError();
  float reductionRatio = 1.0f;
  auto decoded = DecodePhoto(
      path,
      [&](PixelSize upright) -> base::Result<PixelSize> {
        const PictureSize planned = PlanPictureSize(upright.width, upright.height);
        reductionRatio = planned.reductionRatio;
        return PixelSize{planned.width, planned.height};
      },
      kListBackdrop);
  if (!decoded) return decoded.GetError();
  auto picture = ToImage(decoded.Value().image);
  if (!picture) return picture.GetError();
  return ReducedPicture{std::move(picture).Value(), reductionRatio, decoded.Value().upright.width,
                        decoded.Value().upright.height};
}

base::Result<ReducedPicture> ProbePicture(const std::filesystem::path& path) {
  if (auto named = CheckName(path); !named) return named.GetError();
  auto size = ReadUprightSize(path);
  if (!size) return size.GetError();
  const PictureSize planned = PlanPictureSize(size.Value().width, size.Value().height);
  return ReducedPicture{base::Image(), planned.reductionRatio, size.Value().width,
                        size.Value().height};
}

}  // namespace lumiframe::imaging
