// ColourEffect: a placed item's colour transform, combined with those of the clips around it.
#pragma once

#include <array>

#include "swf/records.h"

namespace lumiframe::render {

// Per channel (red, green, blue, alpha): out = in · mult + add, with add in 0–255 units and the
// result clamped to 0–255, as players apply it to every pixel an item draws.
struct ColourEffect {
  std::array<double, 4> mult{1, 1, 1, 1};
  std::array<double, 4> add{0, 0, 0, 0};

  static ColourEffect From(const swf::ColorTransform& transform);
  // This effect applied first, then `outer` (the effect of the clip around the item).
  ColourEffect Then(const ColourEffect& outer) const;
  bool IsIdentity() const;
  // Only the alpha multiplier differs from the identity.
  bool OnlyScalesAlpha() const;
  swf::Rgba Apply(swf::Rgba colour) const;
};

}  // namespace lumiframe::render
