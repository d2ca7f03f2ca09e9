// Bodies of the definition tags built in memory: DefineText2, DefineButton2 and DefineFont2.
#include "swf/definition_tags.h"

#include <algorithm>
#include <limits>

namespace lumiframe::swf {
namespace {

// Builds tag bodies, each starting with its own id, while the ids of the fonts and characters it
// uses come from the caller's lookups. A text is walked for its bounds and its field widths before
// any record is written, because both precede the records. A button's records go to a separate
// buffer first, since the offset to the actions depends on their size. Values too large for a
// text's bounds or x offset are clamped, whereas a button whose offsets do not fit is an error.
constexpr std::size_t kMaxGlyphsPerRecord = 255;

enum TextRecordFlags : std::uint8_t {
  kTextRecord = 0x80,
  kHasFont = 0x08,
  kHasColor = 0x04,
  kHasY = 0x02,
  kHasX = 0x01,
};

// Clamping keeps the direction of an offset out of range: 40000 becomes 32767, where a plain cast
// would wrap to -25536.
std::int16_t ClampS16(std::int64_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -32768, 32767));
}

// The text's extent: from its origin to the end of the longest run, ascent to descent.
Rect TextBounds(const Text& text) {
  // Starting at 0 keeps the origin inside the bounds, so an empty text gets an empty rectangle and
  // a run ending left of the origin does not pull the right edge below 0.
  std::int64_t right = 0, top = 0, bottom = 0;
  for (const TextRun& run : text.Runs()) {
    std::int64_t x = run.x;
    for (const TextGlyph& g : run.glyphs) x += g.advance;
    right = std::max(right, x);
    // Ascent is measured upwards while y points down, hence the minus. An ascent of half the em at
    // height 240 gives a top of -120.
    top = std::min<std::int64_t>(top, -std::int64_t{run.font->ascent} * run.height / kFontEmUnits);
    bottom =
        std::max<std::int64_t>(bottom, std::int64_t{run.font->descent} * run.height / kFontEmUnits);
  }
  // Limits the 64-bit sum before narrowing it, so that a very long run stops at the limit and does
  // not wrap.
  auto twips = [](std::int64_t v) {
    return Twips{static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, -kMaxFieldMagnitude, kMaxFieldMagnitude))};
  };
  return {twips(0), twips(right), twips(top), twips(bottom)};
}

struct GlyphWidths {
  unsigned glyphBits = 0;
  unsigned advanceBits = 0;
};

// One pair of widths serves every record of the text, so the largest need wins. Advances of 100
// and -300 need 8 and 10 bits, and both are written in 10. A text without glyphs leaves both
// widths 0.
GlyphWidths WidthsOf(const Text& text) {
  GlyphWidths widths;
  for (const TextRun& run : text.Runs()) {
    for (const TextGlyph& g : run.glyphs) {
      widths.glyphBits = std::max(widths.glyphBits, UnsignedBits(g.index));
      widths.advanceBits = std::max(widths.advanceBits, SignedBits(g.advance));
    }
  }
  return widths;
}

void WriteTextRecord(BitWriter& out, const TextRun& run, std::uint16_t fontId, std::int64_t x,
                     std::span<const TextGlyph> glyphs, GlyphWidths widths) {
  // Each record states its font, colour and position in full, so none depends on what the record
  // before it set.
  out.WriteU8(kTextRecord | kHasFont | kHasColor | kHasY | kHasX);
  out.WriteU16(fontId);
  WriteRgba(out, run.colour);
  out.WriteS16(ClampS16(x));  // XOffset is 16 bits: texts end 1638 px from their origin
  out.WriteS16(0);
  out.WriteU16(run.height);
  // The count is one byte; the caller's slices of at most kMaxGlyphsPerRecord keep the cast from
  // losing anything.
  out.WriteU8(static_cast<std::uint8_t>(glyphs.size()));
  for (const TextGlyph& g : glyphs) {
    out.WriteUnsigned(g.index, widths.glyphBits);
    out.WriteSigned(g.advance, widths.advanceBits);
  }
  out.Align();
}

// Button offsets and sizes are 16-bit fields.
constexpr std::size_t kMaxSize = 65535;

base::Error TooLarge() {
  return base::MakeError(base::ErrorKind::kUnsupported,
                         "button records or actions too large for 16-bit offsets");
}

void WriteButtonRecord(BitWriter& out, const ButtonRecord& record, std::uint16_t characterId) {
  out.WriteU8(record.states);
  out.WriteU16(characterId);
  out.WriteU16(record.depth);
  // A ButtonRecord carries no placement, so default values fill these fields.
  WriteMatrix(out, Matrix{});
  WriteColorTransform(out, ColorTransform{});  // always present in DefineButton2
}

}  // namespace

std::vector<std::uint8_t> EncodeDefineFont2(std::uint16_t id, const Font& font) {
  BitWriter out;
  out.WriteU16(id);
  // The font's body is already encoded and is copied as it is; only the id in front is added here.
  out.WriteBytes(font.body);
  return std::move(out).Take();
}

std::vector<std::uint8_t> EncodeDefineText2(std::uint16_t id, const Text& text,
                                            const FontIdLookup& fontId) {
  BitWriter out;
  out.WriteU16(id);
  WriteRect(out, TextBounds(text));
  WriteMatrix(out, Matrix{});
  const GlyphWidths widths = WidthsOf(text);
  out.WriteU8(static_cast<std::uint8_t>(widths.glyphBits));
  out.WriteU8(static_cast<std::uint8_t>(widths.advanceBits));
  for (const TextRun& run : text.Runs()) {
    // Tracks the pen across the records of a split run. 300 glyphs with an advance of 10 from x =
    // 0 become records of 255 and 45 glyphs, the second starting at 2550. A run without glyphs
    // writes no record.
    std::int64_t x = run.x;
    std::span<const TextGlyph> rest(run.glyphs);
    while (!rest.empty()) {
      const auto glyphs = rest.first(std::min(rest.size(), kMaxGlyphsPerRecord));
      WriteTextRecord(out, run, fontId(*run.font), x, glyphs, widths);
      for (const TextGlyph& g : glyphs) x += g.advance;
      rest = rest.subspan(glyphs.size());
    }
  }
  out.WriteU8(0);  // end of records
  return std::move(out).Take();
}

base::Result<std::vector<std::uint8_t>> EncodeDefineButton2(std::uint16_t id, const Button& button,
                                                            const CharacterIdLookup& characterId) {
  BitWriter records;
  for (const ButtonRecord& record : button.Records()) {
    if (const auto character = characterId(record.character)) {
      WriteButtonRecord(records, record, *character);
    }
  }
  records.WriteU8(0);  // end of records

  BitWriter out;
  out.WriteU16(id);
  out.WriteU8(0);  // not a menu button
  // The offset counts from its own field: itself, the records and their end byte.
  const bool hasActions = !button.Actions().empty();
  // With 10 bytes of records and the end byte, the offset is 2 + 11 = 13. It is 0 when no actions
  // follow, and the size limit then does not apply to the records.
  const std::size_t offset = hasActions ? 2 + records.Size() : 0;
  if (offset > kMaxSize) return TooLarge();
  out.WriteU16(static_cast<std::uint16_t>(offset));
  out.WriteBytes(records.Bytes());
  const auto& actions = button.Actions();
  // Two actions of 20 bytes each get the sizes 4 + 20 + 1 = 25 and 0; the 0 tells the reader to
  // stop after that one.
  for (std::size_t i = 0; i < actions.size(); ++i) {
    // Each size counts its own field, the condition, the actions and their end byte; 0 on the last.
    const std::size_t size = i + 1 < actions.size() ? 4 + actions[i].code.bytes.size() + 1 : 0;
    if (size > kMaxSize) return TooLarge();
    out.WriteU16(static_cast<std::uint16_t>(size));
    out.WriteU16(actions[i].conditions);
    out.WriteBytes(actions[i].code.bytes);
    out.WriteU8(0);
  }
  return std::move(out).Take();
}

}  // namespace lumiframe::swf
