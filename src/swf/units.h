// Units SWF stores (twips, 16.16 and 8.8 fixed point) with named conversions from pixels and reals.
#pragma once

#include <cmath>
#include <cstdint>

namespace lumiframe::swf {

// Coordinates past this magnitude cannot be written: matrix and shape fields hold at most 31 bits.
inline constexpr std::int32_t kMaxFieldMagnitude = (1 << 30) - 1;

namespace detail {
// Rounds to the nearest integer and clamps to [-limit, limit]; NaN becomes 0.
inline std::int32_t RoundClamped(double value, std::int32_t limit) {
  if (std::isnan(value)) return 0;
  if (value >= limit) return limit;
  if (value <= -limit) return -limit;
  return static_cast<std::int32_t>(std::lround(value));
}
}  // namespace detail

// 1/20 of a pixel, the unit of every SWF coordinate.
struct Twips {
  std::int32_t raw = 0;

  // Lossy: rounds to the nearest twip and clamps to what a bit field can carry.
  static Twips FromPixels(double pixels) {
    return {detail::RoundClamped(pixels * 20.0, kMaxFieldMagnitude)};
  }
  double ToPixels() const { return raw / 20.0; }

  friend bool operator==(Twips, Twips) = default;
};

// 16.16 fixed point (matrix scale and rotation terms).
struct Fixed16 {
  std::int32_t raw = 0;

  // Lossy: rounds to 1/65536 and clamps so the value fits a 31-bit field.
  static Fixed16 FromReal(double value) {
    return {detail::RoundClamped(value * 65536.0, kMaxFieldMagnitude)};
  }
  double ToReal() const { return raw / 65536.0; }

  friend bool operator==(Fixed16, Fixed16) = default;
};

// Signed 8.8 fixed point (colour-transform multipliers), stored in 16 bits.
struct Fixed8 {
  std::int16_t raw = 0;

  // Lossy: rounds to 1/256 and clamps to ±63.99, what the transform's 15-bit fields can carry.
  static Fixed8 FromReal(double value) {
    return {static_cast<std::int16_t>(detail::RoundClamped(value * 256.0, (1 << 14) - 1))};
  }
  double ToReal() const { return raw / 256.0; }

  friend bool operator==(Fixed8, Fixed8) = default;
};

// Unsigned 8.8 fixed point (the header's frame rate), stored in 16 bits.
struct FrameRate {
  std::uint16_t raw = 0;

  // Lossy: rounds to 1/256 and clamps to [0, 255.996].
  static FrameRate FromFramesPerSecond(double fps) {
    const std::int32_t value = detail::RoundClamped(fps * 256.0, 65535);
    return {static_cast<std::uint16_t>(value < 0 ? 0 : value)};
  }

  friend bool operator==(FrameRate, FrameRate) = default;
};

}  // namespace lumiframe::swf
