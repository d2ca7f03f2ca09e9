// Owning handles to cairo objects, released with cairo's own destroy calls.
#pragma once

#include <cairo.h>

#include <memory>

namespace lumiframe::render {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct PatternRelease {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

using SurfaceHandle = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using ContextHandle = std::unique_ptr<cairo_t, ContextRelease>;
using PatternHandle = std::unique_ptr<cairo_pattern_t, PatternRelease>;
// A picture several frames may hold at once.
using SharedSurface = std::shared_ptr<cairo_surface_t>;

inline SharedSurface ShareSurface(cairo_surface_t* surface) {
  return SharedSurface(surface, SurfaceRelease{});
}

}  // namespace lumiframe::render
