// Reading back pixels of cairo's ARGB32 pictures in the render tests.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

namespace lumiframe::render {

// Red, green and blue of the pixel at (x, y) of ARGB32 rows `stride` bytes apart.
inline std::array<int, 3> RgbAt(const unsigned char* data, int stride, int x, int y) {
  const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
  return {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF),
          static_cast<int>(argb & 0xFF)};
}

inline std::array<int, 3> RgbAt(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  return RgbAt(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), x,
               y);
}

}  // namespace lumiframe::render
