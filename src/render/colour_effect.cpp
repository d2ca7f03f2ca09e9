// ColourEffect: a placed item's colour transform, combined with those of the clips around it.
#include "render/colour_effect.h"

#include <algorithm>
#include <cmath>

namespace lumiframe::render {
namespace {

// Turns a movie's colour transforms into multipliers and offsets per channel, folds nested ones
// into one effect and applies that to a colour. From takes over only the terms a transform carries
// and keeps identity values for the rest. Then chains an item's effect with its clip's, so a
// nested item needs a single Apply. The identity tests compare doubles exactly.
constexpr std::size_t kAlpha = 3;
constexpr std::array<double, 4> kNoMult{1, 1, 1, 1};
constexpr std::array<double, 4> kNoAdd{0, 0, 0, 0};

std::array<double, 4> Values(const swf::ColorTransform::Terms& terms, double unit) {
  return {terms.red / unit, terms.green / unit, terms.blue / unit, terms.alpha / unit};
}

}  // namespace

ColourEffect ColourEffect::From(const swf::ColorTransform& transform) {
  ColourEffect effect;
  if (transform.mult) effect.mult = Values(*transform.mult, 256.0);  // 8.8 fixed point
  if (transform.add) effect.add = Values(*transform.add, 1.0);
  return effect;
}

ColourEffect ColourEffect::Then(const ColourEffect& outer) const {
  // outer(inner(c)) = (c·m + a)·M + A = c·(m·M) + (a·M + A)
  ColourEffect combined;
  for (std::size_t i = 0; i < 4; ++i) {
    combined.mult[i] = mult[i] * outer.mult[i];
    // The inner offset passes through the outer multiplier too: 100 under an outer mult of 0.5 and
    // add of 20 gives 70.
    combined.add[i] = add[i] * outer.mult[i] + outer.add[i];
  }
  return combined;
}

bool ColourEffect::IsIdentity() const { return mult == kNoMult && add == kNoAdd; }

bool ColourEffect::OnlyScalesAlpha() const {
  std::array<double, 4> colourMult = mult;
  colourMult[kAlpha] = 1;
  return colourMult == kNoMult && add == kNoAdd;
}

swf::Rgba ColourEffect::Apply(swf::Rgba colour) const {
  const auto channel = [this](std::uint8_t value, std::size_t i) {
    // Clamped before the cast, as 200 · 1.5 = 300 does not fit in eight bits; it is stored as 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value * mult[i] + add[i], 0.0, 255.0)));
  };
  return {channel(colour.red, 0), channel(colour.green, 1), channel(colour.blue, 2),
          channel(colour.alpha, kAlpha)};
}

}  // namespace lumiframe::render
