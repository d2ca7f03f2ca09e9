// Text: static text in an embedded font (DefineText2): glyph runs with font, height and colour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "swf/font.h"
#include "swf/records.h"

namespace lumiframe::swf {

struct TextGlyph {
  std::uint16_t index;   // position in the font, not the character code
  std::int32_t advance;  // twips to the next glyph
};

// One run of glyphs on the baseline, starting at x (twips from the text's origin).
struct TextRun {
  std::shared_ptr<const Font> font;
  std::uint16_t height;  // twips
  Rgba colour;
  std::int32_t x;
  std::vector<TextGlyph> glyphs;
};

// The origin of a text is the baseline's start. Each added string continues where the previous
// one ended. Characters the font lacks are skipped (drawn as nothing) and remembered, so the
// writer can warn about them.
class Text {
 public:
  void SetFont(std::shared_ptr<const Font> font) { font_ = std::move(font); }
  // Height in pixels: the em square is drawn this tall.
  void SetHeight(double pixels);
  void SetColor(Rgba colour) { colour_ = colour; }
  void AddUtf8String(std::string_view text);

  const std::vector<TextRun>& Runs() const { return runs_; }
  const std::u32string& MissingCharacters() const { return missing_; }
  // Strings added before a font was set: they draw nothing.
  int StringsWithoutFont() const { return stringsWithoutFont_; }

 private:
  std::shared_ptr<const Font> font_;
  std::uint16_t height_ = 240;  // 12 px
  Rgba colour_;
  std::int32_t penX_ = 0;
  std::vector<TextRun> runs_;
  std::u32string missing_;
  int stringsWithoutFont_ = 0;
};

}  // namespace lumiframe::swf
