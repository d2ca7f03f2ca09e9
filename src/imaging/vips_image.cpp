// Copying a vips picture into an Image.
#include "imaging/vips_image.h"

#include <glib.h>

#include <memory>
#include <vector>

#include "imaging/vips_runtime.h"

namespace lumiframe::imaging {

// Checks the layout first, so the buffer holds three bytes per pixel, then has libvips compute the
// pixels, which is where a failure in an earlier lazy step surfaces.
base::Result<base::Image> ToImage(const vips::VImage& image) {
  if (image.bands() != 3 || image.format() != VIPS_FORMAT_UCHAR) {
    return base::MakeError(base::ErrorKind::kInvalidInput, "the picture is not 8-bit RGB");
  }
  std::size_t size = 0;
  void* raw = vips_image_write_to_memory(image.get_image(), &size);
  if (raw == nullptr) {
    return VipsError(base::ErrorKind::kInvalidInput, "cannot read the picture's pixels",
                     TakeVipsError());
  }
  // The buffer is ours to release with g_free, which happens after the vector has copied it, even
  // if that throws.
  const std::unique_ptr<void, decltype(&g_free)> owned(raw, &g_free);
  const auto* bytes = static_cast<const std::uint8_t*>(raw);
  return base::Image(image.width(), image.height(), std::vector<std::uint8_t>(bytes, bytes + size));
}

}  // namespace lumiframe::imaging
