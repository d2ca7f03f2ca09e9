// The text form of colours.
#include "vocabulary/colour.h"

#include <cstdio>

namespace lumiframe::vocabulary {
namespace {

// Writes a colour as "#RRGGBB" and reads it back, taking either letter case. Reading cuts the text
// after its first character into pairs, and a missing or unreadable pair counts as 0, so no input
// is an error.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of the leading hexadecimal digits of a pair; 0 when there are none.
std::uint8_t ReadHexPair(std::string_view pair) {
  int value = 0;
  for (char c : pair) {
    const int digit = HexDigitValue(c);
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return static_cast<std::uint8_t>(value);
}

// An odd length leaves a last pair of one digit: "#FF8" gives red 255, green 8 and blue 0.
std::string_view PairAt(std::string_view digits, std::size_t index) {
  const std::size_t start = index * 2;
  if (start >= digits.size()) return {};
  return digits.substr(start, 2);
}

}  // namespace

std::string ColourToText(Colour colour) {
  // Seven characters and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.Red(), colour.Green(), colour.Blue());
  return text;
}

Colour ColourFromText(std::string_view text) {
  // Without this, substr(1) would throw on empty text.
  if (text.empty()) return kBlack;
  const std::string_view digits = text.substr(1);
  return Colour::FromRgb(ReadHexPair(PairAt(digits, 0)), ReadHexPair(PairAt(digits, 1)),
                         ReadHexPair(PairAt(digits, 2)));
}

}  // namespace lumiframe::vocabulary
