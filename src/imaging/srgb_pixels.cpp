// Converting photo pixels to opaque 8-bit sRGB: colour profiles and transparency.
#include "imaging/srgb_pixels.h"

#include <optional>
#include <string_view>
#include <vector>

namespace lumiframe::imaging {
namespace {

using vips::VImage;

// True when the photo carries a profile made for its kind of pixels. The profile's colour space
// sits in bytes 16 to 19 of its header; a grey photo that kept the RGB profile of its colour
// original is common, and libvips would read its one band through that profile.
bool HasFittingProfile(const VImage& image) {
  if (image.get_typeof(VIPS_META_ICC_NAME) == 0) return false;
  std::size_t size = 0;
  const auto* header = static_cast<const char*>(image.get_blob(VIPS_META_ICC_NAME, &size));
  if (size < 20) return false;
  const std::string_view space(header + 16, 4);
  switch (image.bands()) {
    case 1:
      return space == "GRAY";
    case 3:
      return space == "RGB ";
    case 4:
      return space == "CMYK";
    default:
      return false;
  }
}

// The embedded profile's colours in sRGB; nothing when the colour engine refuses the profile (a
// damaged one), which then counts as no profile.
std::optional<VImage> FromProfile(const VImage& image) {
  try {
    return image.icc_transform("srgb", VImage::option()
                                           ->set("embedded", true)
                                           ->set("intent", VIPS_INTENT_RELATIVE)
                                           ->set("depth", 8));
  } catch (const vips::VError&) {
    vips_error_clear();
    return std::nullopt;
  }
}

VImage WithoutProfile(const VImage& image) {
  VImage plain = image.copy();
  plain.remove(VIPS_META_ICC_NAME);
  return plain.colourspace(VIPS_INTERPRETATION_sRGB);
}

// The alpha band scaled to 8 bits as libvips scales colour: 16-bit samples lose their low byte.
VImage Alpha8(const VImage& image) {
  VImage alpha = image.extract_band(image.bands() - 1);
  if (alpha.format() == VIPS_FORMAT_USHORT) alpha = alpha >> 8;
  return alpha.cast(VIPS_FORMAT_UCHAR);
}

}  // namespace

VImage ToSrgb8(const VImage& image) {
  std::optional<VImage> converted;
  if (HasFittingProfile(image)) converted = FromProfile(image);
  VImage rgb = converted ? *converted : WithoutProfile(image);
  if (rgb.bands() > 3) rgb = rgb.extract_band(0, VImage::option()->set("n", 3));
  if (rgb.format() != VIPS_FORMAT_UCHAR) rgb = rgb.cast(VIPS_FORMAT_UCHAR);
  return rgb;
}

VImage LayOnBackdrop(const VImage& image, Backdrop backdrop) {
  // The colour bands keep the image's interpretation (grey, RGB, CMYK), so ToSrgb8 reads them
  // as it reads an opaque photo; the alpha band goes round the conversion, which would clip it.
  const VImage colour =
      ToSrgb8(image.extract_band(0, VImage::option()->set("n", image.bands() - 1)));
  const std::vector<double> background{static_cast<double>(backdrop.red),
                                       static_cast<double>(backdrop.green),
                                       static_cast<double>(backdrop.blue)};
  return colour.bandjoin(Alpha8(image))
      .flatten(VImage::option()->set("background", background)->set("max_alpha", 255.0))
      .cast(VIPS_FORMAT_UCHAR);
}

}  // namespace lumiframe::imaging
