// Plain SWF records (colours, rectangles, matrices, colour transforms) and their byte encodings.
#pragma once

#include <cstdint>
#include <optional>

#include "swf/bit_writer.h"
#include "swf/units.h"

namespace lumiframe::swf {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Rgba {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Rect {
  Twips xMin, xMax, yMin, yMax;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// x' = scaleX·x + rotateSkew1·y + translateX;  y' = rotateSkew0·x + scaleY·y + translateY.
struct Matrix {
  Fixed16 scaleX{65536}, scaleY{65536};
  Fixed16 rotateSkew0, rotateSkew1;
  Twips translateX, translateY;

  bool HasScale() const { return scaleX.raw != 65536 || scaleY.raw != 65536; }
  bool HasRotate() const { return rotateSkew0.raw != 0 || rotateSkew1.raw != 0; }
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

// Per channel: out = in·mult/256 + add.
struct ColorTransform {
  struct Terms {
    std::int16_t red, green, blue, alpha;
    friend bool operator==(const Terms&, const Terms&) = default;
  };
  std::optional<Terms> mult;
  std::optional<Terms> add;
  friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

void WriteRgb(BitWriter& out, Rgb colour);
void WriteRgba(BitWriter& out, Rgba colour);
// Each of these is a bit structure: it starts on a byte boundary and ends padded to one.
void WriteRect(BitWriter& out, const Rect& rect);
void WriteMatrix(BitWriter& out, const Matrix& matrix);
void WriteColorTransform(BitWriter& out, const ColorTransform& transform);

}  // namespace lumiframe::swf
