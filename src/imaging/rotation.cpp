// Quarter turns, mirror and flip of an in-memory picture.
#include "imaging/rotation.h"

#include <algorithm>

namespace lumiframe::imaging {
namespace {

// Builds a picture of width x height whose pixel (x, y) is source's pixel at from(x, y).
template <typename SourceOf>
base::Image Remap(const base::Image& source, int width, int height, SourceOf from) {
  base::Image result(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto [sx, sy] = from(x, y);
      std::copy_n(source.Pixel(sx, sy), 3, result.Pixel(x, y));
    }
  }
  return result;
}

base::Image QuarterLeft(const base::Image& p) {
  // The top-right corner comes to the top-left.
  return Remap(p, p.Height(), p.Width(), [&](int x, int y) {
    return std::pair{p.Width() - 1 - y, x};
  });
}

base::Image QuarterRight(const base::Image& p) {
  // The bottom-left corner comes to the top-left.
  return Remap(p, p.Height(), p.Width(), [&](int x, int y) {
    return std::pair{y, p.Height() - 1 - x};
  });
}

base::Image HalfTurn(const base::Image& p) {
  return Remap(p, p.Width(), p.Height(), [&](int x, int y) {
    return std::pair{p.Width() - 1 - x, p.Height() - 1 - y};
  });
}

base::Image Mirror(const base::Image& p) {
  return Remap(p, p.Width(), p.Height(), [&](int x, int y) {
    return std::pair{p.Width() - 1 - x, y};
  });
}

base::Image Flip(const base::Image& p) {
  return Remap(p, p.Width(), p.Height(), [&](int x, int y) {
    return std::pair{x, p.Height() - 1 - y};
  });
}

}  // namespace

RotationCode RotationFromNumber(int number) {
  if (number < 0 || number > 7) return RotationCode::kNone;
  return static_cast<RotationCode>(number);
}

base::Image ApplyRotation(const base::Image& picture, RotationCode code) {
  if (picture.Empty()) return picture;
  switch (code) {
    case RotationCode::kNone:
      return picture;
    case RotationCode::kQuarterLeft:
      return QuarterLeft(picture);
    case RotationCode::kHalfTurn:
      return HalfTurn(picture);
    case RotationCode::kQuarterRight:
      return QuarterRight(picture);
    case RotationCode::kMirror:
      return Mirror(picture);
    case RotationCode::kMirrorThenQuarterLeft:
      return QuarterLeft(Mirror(picture));
    case RotationCode::kFlip:
      return Flip(picture);
    case RotationCode::kFlipThenQuarterLeft:
      return QuarterLeft(Flip(picture));
  }
  __builtin_unreachable();  // every code is handled above
}

}  // namespace lumiframe::imaging
