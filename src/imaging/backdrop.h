// Backdrop: the colour a photo's transparent parts are laid on.
#pragma once

#include <compare>
#include <cstdint>

namespace lumiframe::imaging {

struct Backdrop {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend auto operator<=>(const Backdrop&, const Backdrop&) = default;
};

// The slide list's background, which thumbnails are shown on.
inline constexpr Backdrop kListBackdrop{255, 255, 255};

}  // namespace lumiframe::imaging
