// The in-memory RGB picture.
#include "base/image.h"

#include <utility>

namespace lumiframe::base {

Image::Image(int width, int height) {
  if (width < 1 || height < 1) return;
  width_ = width;
  height_ = height;
  // Widened before multiplying: 30000 x 30000 x 3 is 2,700,000,000, past the range of a 32-bit
  // int.
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
}

Image::Image(int width, int height, std::vector<std::uint8_t> pixels) {
  if (width < 1 || height < 1) return;
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
    return;
  // Set only once the length matches, so a rejected buffer leaves both sizes at 0.
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
}

}  // namespace lumiframe::base
