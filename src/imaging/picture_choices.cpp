// The size rules, checks and output of the reduced and the prepared picture.
#include "imaging/picture_choices.h"

#include "imaging/photo_format.h"
#include "imaging/vips_image.h"
#include "imaging/vips_runtime.h"

namespace lumiframe::imaging {
namespace {

// Supplies the steps before and after a decode: choices that the decoder calls with the photo's
// upright size, and functions that turn the decoded pixels into results. A choice returns whole
// pixels to the decoder and stores the rest of its plan in the caller's variable. The later step
// needs that plan, so the decode must come between them.
base::Status SaveJpeg(const vips::VImage& image, const std::filesystem::path& path) {
  try {
    // No metadata: the pixels are already upright, and the movie needs nothing else.
    image.jpegsave(path.c_str(),
                   vips::VImage::option()->set("Q", kPreparedJpegQuality)->set("strip", true));
    return base::Done{};
  } catch (const vips::VError& error) {
    // libvips gathers messages in a shared buffer; left there, this one would turn up in a later
    // error. The exception holds its own copy.
    vips_error_clear();
    return VipsError(base::ErrorKind::kIo, "cannot write the picture \"" + path.string() + "\"",
                     OneLine(error.what()));
  }
}

}  // namespace

// Looks at the last path component only, so a folder named like a photo does not help. Metafile
// names pass here and are refused later by content.
base::Status CheckPhotoName(const std::filesystem::path& path) {
  if (FormatFromName(path.filename().string()) != PhotoFormat::kNone) return base::Done{};
  return base::MakeError(base::ErrorKind::kUnsupported,
                         "\"" + path.string() + "\" is not named like a photo");
}

SizeChoice ReducedPictureChoice(float& reductionRatio) {
  // Captured by reference: the caller's variable must outlive the decode that calls this.
  return [&reductionRatio](PixelSize upright) -> base::Result<PixelSize> {
    const PictureSize planned = PlanPictureSize(upright.width, upright.height);
    reductionRatio = planned.reductionRatio;
    return PixelSize{planned.width, planned.height};
  };
}

base::Result<ReducedPicture> ToReducedPicture(const vips::VImage& picture, PixelSize upright,
                                              float reductionRatio) {
  auto image = ToImage(picture);
  if (!image) return image.GetError();
  // The sizes are the photo's, not those of the reduced picture.
  return ReducedPicture{std::move(image).Value(), reductionRatio, upright.width, upright.height};
}

SizeChoice PreparedPictureChoice(int percent, int frameWidth, int frameHeight,
                                 PreparedSize& planned) {
  // The numbers are copied but planned is a reference; when planning fails it keeps its old value.
  return [=, &planned](PixelSize upright) -> base::Result<PixelSize> {
    auto size = PlanPreparedSize(upright.width, upright.height, percent, frameWidth, frameHeight);
    if (!size) return size.GetError();
    planned = size.Value();
    return PixelSize{planned.width, planned.height};
  };
}

base::Result<PreparedPicture> SavePreparedPicture(const vips::VImage& picture,
                                                  const PreparedSize& planned,
                                                  const std::filesystem::path& outputPath) {
  if (auto saved = SaveJpeg(picture, outputPath); !saved) {
    std::error_code ignored;  // whatever part was written; the caller's list may hold the name
    // The error_code overload does not throw, so the caller gets the save error even if removal
    // fails too.
    std::filesystem::remove(outputPath, ignored);
    return saved.GetError();
  }
  return PreparedPicture{outputPath, planned.preparedWidth, planned.preparedHeight};
}

}  // namespace lumiframe::imaging
