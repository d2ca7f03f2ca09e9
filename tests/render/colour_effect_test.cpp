// Tests of ColourEffect: reading SWF colour transforms, combining nested ones, and applying them.
#include "render/colour_effect.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lumiframe::swf {
// GoogleTest finds a printer in the type's own namespace; static keeps it to this file.
static void PrintTo(const Rgba& c, std::ostream* os) {
  *os << "rgba(" << int{c.red} << ", " << int{c.green} << ", " << int{c.blue} << ", "
      << int{c.alpha} << ")";
}
}  // namespace lumiframe::swf

namespace lumiframe::render {
namespace {

using Channels = std::array<double, 4>;

// Both arrays hold red, green, blue and alpha in that order. An empty {} for the additions gives
// zeros.
ColourEffect Effect(Channels mult, Channels add) { return {mult, add}; }

TEST(ColourEffect, FromReadsMultipliersAsFixedPointAndTakesMissingPartsAsIdentity) {
  // Multipliers are in 256ths: 128 reads as 0.5, 256 as 1, 512 as 2 and 64 as 0.25. These are
  // exact in a double, so the test can compare with plain equality. Additions are taken over
  // unscaled.
  const swf::ColorTransform::Terms mult{128, 256, 512, 64};
  const swf::ColorTransform::Terms add{-255, 10, 0, 255};
  const struct {
    const char* name;
    swf::ColorTransform transform;
    Channels mult, add;
  } cases[] = {
      {"nothing", {}, {1, 1, 1, 1}, {0, 0, 0, 0}},
      {"multipliers", {mult, std::nullopt}, {0.5, 1, 2, 0.25}, {0, 0, 0, 0}},
      {"additions", {std::nullopt, add}, {1, 1, 1, 1}, {-255, 10, 0, 255}},
      {"both", {mult, add}, {0.5, 1, 2, 0.25}, {-255, 10, 0, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ColourEffect effect = ColourEffect::From(c.transform);
    EXPECT_EQ(effect.mult, c.mult);
    EXPECT_EQ(effect.add, c.add);
  }
}

TEST(ColourEffect, ThenAppliesThisEffectFirst) {
  // For red, inner gives 0.5c + 10 and outer doubles that and takes off 5, so together they give
  // 1c + 15.
  const ColourEffect inner = Effect({0.5, 1, 1, 1}, {10, 0, 0, 0});
  const ColourEffect outer = Effect({2, 1, 1, 0.5}, {-5, 0, 0, 0});
  const ColourEffect both = inner.Then(outer);
  EXPECT_EQ(both.mult, (Channels{1, 1, 1, 0.5}));
  EXPECT_EQ(both.add, (Channels{15, 0, 0, 0}));  // inner's addition is scaled by outer
  // The red values are even, so halving them is exact. Apply rounds its result, and an odd red
  // such as 101 would be rounded between the two steps: 117 in two steps against 116 in one.
  for (const swf::Rgba colour : {swf::Rgba{0, 0, 0, 0}, {100, 50, 25, 200}, {200, 1, 2, 255}}) {
    EXPECT_EQ(both.Apply(colour), outer.Apply(inner.Apply(colour)));
  }
  // In the other order the red addition is -5 * 0.5 + 10 = 7.5 and not 15, so the order of nesting
  // matters.
  EXPECT_NE(outer.Then(inner).add, both.add);
}

// Halves go up: 127.5 becomes 128 and 0.5 becomes 1. Clamping follows the addition, so 200 * 2
// ends at 255 and 9 - 300 at 0. The alpha row gives 100 * 0.5 + 10 = 60.
TEST(ColourEffect, ApplyRoundsAndClampsEachChannel) {
  const struct {
    const char* name;
    ColourEffect effect;
    swf::Rgba in, out;
  } cases[] = {
      {"identity", {}, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"half rounds up", Effect({0.5, 0.5, 0.5, 0.5}, {}), {255, 3, 2, 1}, {128, 2, 1, 1}},
      {"clamped above", Effect({2, 1, 1, 1}, {0, 300, 0, 0}), {200, 0, 0, 255}, {255, 255, 0, 255}},
      {"clamped below", Effect({-1, 1, 1, 1}, {0, -300, 0, 0}), {200, 9, 0, 255}, {0, 0, 0, 255}},
      {"alpha", Effect({1, 1, 1, 0.5}, {0, 0, 0, 10}), {9, 9, 9, 100}, {9, 9, 9, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.effect.Apply(c.in), c.out);
  }
}

// Identity also counts as only scaling alpha, with a factor of 1. Adding to alpha does not count,
// even with the colours untouched.
TEST(ColourEffect, ClassifiesIdentityAndAlphaOnlyEffects) {
  const struct {
    const char* name;
    ColourEffect effect;
    bool identity, onlyAlpha;
  } cases[] = {
      {"identity", {}, true, true},
      {"alpha multiplier", Effect({1, 1, 1, 0.5}, {}), false, true},
      {"colour multiplier", Effect({1, 0.5, 1, 1}, {}), false, false},
      {"alpha addition", Effect({1, 1, 1, 1}, {0, 0, 0, 10}), false, false},
      {"colour addition", Effect({1, 1, 1, 0.5}, {1, 0, 0, 0}), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.effect.IsIdentity(), c.identity);
    EXPECT_EQ(c.effect.OnlyScalesAlpha(), c.onlyAlpha);
  }
}

}  // namespace
}  // namespace lumiframe::render
