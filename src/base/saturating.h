// Integer arithmetic on numbers read from files: results stop at the ends of the type instead of
// wrapping, so a hand-edited value can give a wrong-looking movie but never undefined behaviour.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

namespace lumiframe::base {

// value converted to To, the nearest end of To's range when it lies outside; NaN gives 0.
template <std::integral To, typename From>
constexpr To SaturatingCast(From value) {
  using Limits = std::numeric_limits<To>;
  if constexpr (std::floating_point<From>) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<From>(Limits::min())) return Limits::min();
    // The largest To may round up to a From that no longer converts, so compare with >=.
    if (value >= static_cast<From>(Limits::max())) return Limits::max();
    return static_cast<To>(value);
  } else {
    if (std::cmp_less(value, Limits::min())) return Limits::min();
    if (std::cmp_greater(value, Limits::max())) return Limits::max();
    return static_cast<To>(value);
  }
}

// a + b and a x b for 32-bit ints, stopping at the ends of the range.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  return SaturatingCast<std::int32_t>(std::int64_t{a} + b);
}
constexpr std::int32_t SaturatingMultiply(std::int32_t a, std::int32_t b) {
  return SaturatingCast<std::int32_t>(std::int64_t{a} * b);
}

}  // namespace lumiframe::base
