// Colour: a 24-bit RGB value with red in the lowest byte, and its "#RRGGBB" text form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumiframe::vocabulary {

struct Colour {
  std::uint32_t value = 0;  // red in bits 0-7, green 8-15, blue 16-23

  static constexpr Colour FromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
            static_cast<std::uint32_t>(blue) << 16};
  }
  constexpr std::uint8_t Red() const { return value & 0xFF; }
  constexpr std::uint8_t Green() const { return (value >> 8) & 0xFF; }
  constexpr std::uint8_t Blue() const { return (value >> 16) & 0xFF; }

  friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour kBlack = Colour::FromRgb(0, 0, 0);
inline constexpr Colour kWhite = Colour::FromRgb(255, 255, 255);
// The face colour of dialog buttons, which panels and bars take until the user picks another.
inline constexpr Colour kButtonFace = Colour::FromRgb(240, 240, 240);

// "#" and the red, green and blue bytes as upper-case hexadecimal pairs.
std::string ColourToText(Colour colour);

// Reads the text form leniently, as stored files have always been read: the first character is
// dropped whatever it is; of the rest, characters 1-2 are red, 3-4 green and 5-6 blue, each pair
// read as hexadecimal digits up to the first character that is not one. Empty text is black.
Colour ColourFromText(std::string_view text);

}  // namespace lumiframe::vocabulary
