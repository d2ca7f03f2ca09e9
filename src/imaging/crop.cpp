// Scaling the crop rectangle to the reduced picture and cutting the picture to it.
#include "imaging/crop.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace lumiframe::imaging {
namespace {

int ScaleEdge(int edge, float reductionRatio) {
  return static_cast<int>(static_cast<float>(edge) * (1.0f / reductionRatio));
}

// The two edges clamped to 0..limit and put in order.
std::pair<int, int> ClampEdges(int first, int second, int limit) {
  first = std::clamp(first, 0, limit);
  second = std::clamp(second, 0, limit);
  return std::minmax(first, second);
}

}  // namespace

CropRect ScaleCrop(const CropRect& photoCrop, float reductionRatio) {
  if (!(reductionRatio > 0.0f)) return photoCrop;  // a ratio from nowhere: leave the numbers be
  return {ScaleEdge(photoCrop.left, reductionRatio), ScaleEdge(photoCrop.top, reductionRatio),
          ScaleEdge(photoCrop.right, reductionRatio), ScaleEdge(photoCrop.bottom, reductionRatio)};
}

std::optional<base::Image> Crop(const base::Image& picture, const CropRect& rect) {
  const auto [left, right] = ClampEdges(rect.left, rect.right, picture.Width());
  const auto [top, bottom] = ClampEdges(rect.top, rect.bottom, picture.Height());
  if (left == right || top == bottom) return std::nullopt;
  base::Image result(right - left, bottom - top);
  for (int y = top; y < bottom; ++y) {
    std::memcpy(result.Pixel(0, y - top), picture.Pixel(left, y), result.RowBytes());
  }
  return result;
}

}  // namespace lumiframe::imaging
