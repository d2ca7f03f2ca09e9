// FontFace: what the FDB converter asks of one font; FontRequest: the font asked for.
#pragma once

#include <optional>
#include <string>

#include "fonts/glyph_outline.h"

namespace lumiframe::fonts {

// All measures are font units of the 1024-unit em, which is the SWF em square.
inline constexpr int kEmUnits = 1024;

struct FontMetrics {
  int ascent = 0;
  int descent = 0;  // positive below the baseline
  int leading = 0;  // external leading: the line gap beyond ascent and descent
};

struct FontRequest {
  std::string faceName;  // UTF-8
  bool bold = false;
  bool italic = false;
};

// One font at an em of 1024 units. A character the font lacks gets the font's replacement glyph.
class FontFace {
 public:
  virtual ~FontFace() = default;

  // The character's contours, empty for a character that draws nothing; nothing when the engine
  // cannot outline it.
  virtual std::optional<GlyphOutline> Outline(char32_t character) const = 0;
  virtual int Advance(char32_t character) const = 0;
  virtual FontMetrics Metrics() const = 0;
  // The kerning adjustment between two characters, 0 when the font has no pair for them.
  virtual int Kerning(char32_t first, char32_t second) const = 0;
};

}  // namespace lumiframe::fonts
