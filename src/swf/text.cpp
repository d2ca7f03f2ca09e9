// Text: static text in an embedded font (DefineText2): glyph runs with font, height and colour.
#include "swf/text.h"

#include <algorithm>
#include <cmath>

#include "swf/utf8.h"

namespace lumiframe::swf {

void Text::SetHeight(double pixels) {
  // TextHeight is an unsigned 16-bit field of twips.
  const std::int32_t twips = Twips::FromPixels(pixels).raw;
  height_ = static_cast<std::uint16_t>(std::clamp(twips, 0, 65535));
}

void Text::AddUtf8String(std::string_view text) {
  if (!font_) {
    ++stringsWithoutFont_;
    return;
  }
  TextRun run{font_, height_, colour_, penX_, {}};
  for (char32_t c : DecodeUtf8(text)) {
    // Code tables hold 16-bit codes, so fonts keep their replacement glyph for the rest.
    if (c > 0xFFFF) c = U'\uFFFD';
    const auto index = font_->GlyphIndex(c);
    if (!index) {
      missing_.push_back(c);
      continue;
    }
    // Advances are em units scaled to the height: units × height / 1024, in twips.
    const double advance = static_cast<double>(font_->advances[*index]) * height_ / kFontEmUnits;
    const auto twips = static_cast<std::int32_t>(std::lround(advance));
    run.glyphs.push_back({*index, twips});
    penX_ = std::clamp(penX_ + twips, -kMaxFieldMagnitude, kMaxFieldMagnitude);
  }
  if (!run.glyphs.empty()) runs_.push_back(std::move(run));
}

}  // namespace lumiframe::swf
