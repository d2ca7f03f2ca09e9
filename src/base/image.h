// Image: an 8-bit RGB picture held in memory, rows top to bottom, three bytes a pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumiframe::base {

class Image {
 public:
  Image() = default;
  // A black picture of this size; a size below 1 gives an empty picture.
  Image(int width, int height);
  // A picture made of these pixels (rows top to bottom, RGB); pixels must hold width * height * 3
  // bytes, otherwise the picture is empty.
  Image(int width, int height, std::vector<std::uint8_t> pixels);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }

  std::uint8_t* Pixel(int x, int y) { return pixels_.data() + Offset(x, y); }
  const std::uint8_t* Pixel(int x, int y) const { return pixels_.data() + Offset(x, y); }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Bytes in one row, the stride of Pixels().
  std::size_t RowBytes() const { return static_cast<std::size_t>(width_) * 3; }

  friend bool operator==(const Image&, const Image&) = default;

 private:
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           3;
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace lumiframe::base
