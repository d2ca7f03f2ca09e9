// Font: an embedded font loaded from an FDB file ("fdb " and a DefineFont2 body without its id).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/result.h"
#include "swf/shape.h"
#include "swf/sinks.h"

namespace lumiframe::swf {

// Glyph units are those of the 1024-unit SWF em square.
inline constexpr int kFontEmUnits = 1024;

struct Font {
  std::string name;
  std::vector<std::uint8_t> body;      // the DefineFont2 body after the font id, as loaded
  std::vector<std::uint16_t> codes;    // character code of each glyph
  std::vector<std::int16_t> advances;  // advance of each glyph, em units
  std::uint16_t ascent = 0;
  std::uint16_t descent = 0;

  // The glyph drawing a character, if the font has one.
  std::optional<std::uint16_t> GlyphIndex(char32_t character) const;
};

// Parses and checks an FDB file's bytes: the signature, every table's extent, each glyph
// shape's record stream and the layout tables (which hold the advances texts need). Bytes after
// the kerning table are ignored.
base::Result<Font> ParseFdb(std::span<const std::uint8_t> file);

// The records of a glyph's shape, decoded from the font's body. Coordinates are glyph units (the
// 1024-unit em square, y down, origin on the baseline) held in the records' Twips fields; a move is
// absolute. Null for a glyph index past the font's glyphs or a shape that cannot be decoded.
std::optional<std::vector<ShapeRecord>> GlyphRecords(const Font& font, std::uint16_t glyph);

// Reads and parses an FDB file. On failure reports through sinks.error and returns null.
std::shared_ptr<const Font> LoadFdbFont(const std::filesystem::path& path, const Sinks& sinks);

}  // namespace lumiframe::swf
