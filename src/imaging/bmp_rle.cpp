// Expanding the run-length compressed pixels of RLE8 and RLE4 bitmaps.
#include "imaging/bmp_rle.h"

#include <utility>

namespace lumiframe::imaging {
namespace {

// Escape codes that follow a zero count.
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

// Writes indexes into the picture, rows stored bottom-up, clipping anything outside.
class IndexCanvas {
 public:
  IndexCanvas(int width, int height)
      : width_(width), height_(height), indexes_(static_cast<std::size_t>(width) * height) {}

  void Put(std::uint8_t index) {
    if (x_ < width_ && row_ < height_) {
      const std::int64_t y = height_ - 1 - row_;
      indexes_[static_cast<std::size_t>(y * width_ + x_)] = index;
    }
    ++x_;
  }
  void NextLine() {
    x_ = 0;
    ++row_;
  }
  void Move(int dx, int dy) {
    x_ += dx;
    row_ += dy;
  }
  bool Full() const { return row_ >= height_; }
  std::vector<std::uint8_t> Take() { return std::move(indexes_); }

 private:
  std::int64_t width_, height_;
  std::int64_t x_ = 0, row_ = 0;
  std::vector<std::uint8_t> indexes_;
};

// The nth index of a run or an absolute block: RLE4 alternates high and low nibbles.
std::uint8_t IndexOf(std::uint8_t byte, int n, int bitsPerPixel) {
  if (bitsPerPixel == 8) return byte;
  return n % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

}  // namespace

std::uint64_t MaxRleBytes(std::int64_t width, std::int64_t height) {
  return static_cast<std::uint64_t>(2 * width * height + 2 * height + 2);
}

base::Result<std::vector<std::uint8_t>> ExpandRle(std::span<const std::uint8_t> data,
                                                  int bitsPerPixel, int width, int height) {
  IndexCanvas canvas(width, height);
  std::size_t at = 0;
  while (at + 1 < data.size() && !canvas.Full()) {
    const int count = data[at];
    const std::uint8_t value = data[at + 1];
    at += 2;
    if (count > 0) {  // a run: count pixels of value
      for (int n = 0; n < count; ++n) canvas.Put(IndexOf(value, n, bitsPerPixel));
      continue;
    }
    if (value == kEndOfLine) {
      canvas.NextLine();
    } else if (value == kEndOfBitmap) {
      return canvas.Take();
    } else if (value == kDelta) {
      if (at + 1 >= data.size()) break;
      canvas.Move(data[at], data[at + 1]);
      at += 2;
    } else {  // absolute block: value indexes stored as they are, padded to whole 16-bit words
      const std::size_t bytes = bitsPerPixel == 8 ? value : (value + 1) / 2;
      if (at + bytes > data.size()) break;
      for (int n = 0; n < value; ++n) {
        canvas.Put(IndexOf(data[at + (bitsPerPixel == 8 ? n : n / 2)], n, bitsPerPixel));
      }
      at += bytes + (bytes % 2);
    }
  }
  if (canvas.Full()) return canvas.Take();
  return base::MakeError(base::ErrorKind::kInvalidInput,
                         "the bitmap's run-length data is cut short");
}

}  // namespace lumiframe::imaging
