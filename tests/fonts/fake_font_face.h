// FakeFontFace (test only): a font face with hand-made outlines, advances, metrics and kerning.
#pragma once

#include <map>
#include <set>
#include <utility>

#include "fonts/font_face.h"

namespace lumiframe::fonts::test {

// A character without an entry draws nothing and advances by defaultAdvance.
struct FakeFontFace : FontFace {
  std::map<char32_t, GlyphOutline> outlines;
  std::set<char32_t> notOutlinable;  // the engine fails to outline these
  std::map<char32_t, int> advances;
  int defaultAdvance = 500;
  FontMetrics metrics{900, 200, 30};
  std::map<std::pair<char32_t, char32_t>, int> kerning;

  std::optional<GlyphOutline> Outline(char32_t c) const override {
    if (notOutlinable.contains(c)) return std::nullopt;
    const auto found = outlines.find(c);
    return found == outlines.end() ? GlyphOutline{} : found->second;
  }
  int Advance(char32_t c) const override {
    const auto found = advances.find(c);
    return found == advances.end() ? defaultAdvance : found->second;
  }
  FontMetrics Metrics() const override { return metrics; }
  int Kerning(char32_t first, char32_t second) const override {
    const auto found = kerning.find({first, second});
    return found == kerning.end() ? 0 : found->second;
  }
};

// A point in whole font units, y up, as 16.16 fixed point.
inline FixedPoint Units(int x, int y) { return {x * kFixedOne, y * kFixedOne}; }

}  // namespace lumiframe::fonts::test
