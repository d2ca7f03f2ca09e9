// Font: an embedded font loaded from an FDB file ("fdb " and a DefineFont2 body without its id).
#include "swf/font.h"

#include <algorithm>

#include "swf/bit_reader.h"
#include "swf/file_bytes.h"

namespace lumiframe::swf {
namespace {

using base::ErrorKind;
using base::MakeError;

// Checks an FDB byte image once at load and decodes single glyph outlines from it later, on
// demand. LoadFdbFont reads the bytes and hands them to ParseFdb, which walks header, offset
// table, glyph shapes, code table and layout in file order, testing the reader's Ok() after each
// group of reads. The accepted body is kept in the Font, so GlyphRecords can read the header again
// and run the same DecodeGlyph that the load check used. Glyph offsets count from the start of the
// offset table, not from the start of the body.
constexpr std::uint8_t kSignature[] = {'f', 'd', 'b', ' '};
constexpr std::uint8_t kHasLayout = 0x80;
constexpr std::uint8_t kWideOffsets = 0x08;
constexpr std::uint8_t kWideCodes = 0x04;

base::Error Damaged(const std::string& what) {
  return MakeError(ErrorKind::kInvalidInput, "not a valid FDB font: " + what);
}

// Glyph moves and edges are glyph units, carried in the records' Twips fields.
std::pair<Twips, Twips> GlyphPoint(std::int32_t x, std::int32_t y) { return {Twips{x}, Twips{y}}; }

// Expects the edge's type bit to be consumed already by DecodeGlyph. The width field is stored
// less 2, so a field of 3 means 5-bit deltas. Running out of data is not reported here;
// DecodeGlyph tests for it after its loop.
ShapeRecord ReadEdge(BitReader& in) {
  const bool straight = in.ReadBit();
  const unsigned bits = in.ReadUnsigned(4) + 2;
  if (!straight) {
    CurvedEdgeRecord curve{};
    curve.controlDx = in.ReadSigned(bits);
    curve.controlDy = in.ReadSigned(bits);
    curve.anchorDx = in.ReadSigned(bits);
    curve.anchorDy = in.ReadSigned(bits);
    return curve;
  }
  if (in.ReadBit()) {  // general line
    const std::int32_t dx = in.ReadSigned(bits);
    return StraightEdgeRecord{dx, in.ReadSigned(bits)};
  }
  // A horizontal or vertical line stores one delta only; the other axis is 0.
  const bool vertical = in.ReadBit();
  const std::int32_t delta = in.ReadSigned(bits);
  return vertical ? StraightEdgeRecord{0, delta} : StraightEdgeRecord{delta, 0};
}

StyleChangeRecord ReadStyleChange(BitReader& in, unsigned flags, unsigned fillBits,
                                  unsigned lineBits) {
  StyleChangeRecord change;
  // Fields follow in the order of their flag bits, low to high, and a clear bit means that its
  // field is absent. Flags 0x03, for example, read a move and then a fill0 index, and nothing
  // else.
  if (flags & 0x01) {
    const unsigned bits = in.ReadUnsigned(5);
    // x needs its own statement: the evaluation order of function arguments is unspecified, so two
    // reads inside the call could swap x and y.
    const std::int32_t x = in.ReadSigned(bits);
    change.moveTo = GlyphPoint(x, in.ReadSigned(bits));
  }
  if (flags & 0x02) change.fill0 = static_cast<StyleIndex>(in.ReadUnsigned(fillBits));
  if (flags & 0x04) change.fill1 = static_cast<StyleIndex>(in.ReadUnsigned(fillBits));
  if (flags & 0x08) change.line = static_cast<StyleIndex>(in.ReadUnsigned(lineBits));
  return change;
}

// A glyph is an SWF SHAPE without style arrays: field widths, then records up to an end record.
std::optional<std::vector<ShapeRecord>> DecodeGlyph(std::span<const std::uint8_t> glyph) {
  BitReader in(glyph);
  const unsigned fillBits = in.ReadUnsigned(4);
  const unsigned lineBits = in.ReadUnsigned(4);
  std::vector<ShapeRecord> records;
  // The loop stops at an end record or when the data runs out. The Ok() test after it tells the
  // two apart, so a stream cut off before its end record is rejected.
  while (in.Ok()) {
    if (in.ReadBit()) {
      records.push_back(ReadEdge(in));
      continue;
    }
    const unsigned flags = in.ReadUnsigned(5);
    if (flags == 0) break;                  // end record
    if (flags & 0x10) return std::nullopt;  // glyphs have no style arrays to replace
    records.push_back(ReadStyleChange(in, flags, fillBits, lineBits));
  }
  if (!in.Ok()) return std::nullopt;
  return records;
}

bool IsValidGlyph(std::span<const std::uint8_t> glyph) { return DecodeGlyph(glyph).has_value(); }

// The header before the offset table.
struct Header {
  std::uint8_t flags = 0;
  std::string name;
  std::size_t glyphCount = 0;

  bool WideOffsets() const { return (flags & kWideOffsets) != 0; }
};

// Leaves `in` at the offset table; check in.Ok() afterwards.
Header ReadHeader(BitReader& in) {
  Header header;
  header.flags = in.ReadU8();
  in.ReadU8();  // language code
  // The inner read takes the length byte first, then that many bytes form the name.
  const auto name = in.ReadBytes(in.ReadU8());
  header.name.assign(name.begin(), name.end());
  header.glyphCount = in.ReadU16();
  return header;
}

std::uint32_t ReadOffset(BitReader& in, bool wide) { return wide ? in.ReadU32() : in.ReadU16(); }

// Checks the offset table and every glyph between it and the code table.
base::Result<base::Done> CheckGlyphs(std::span<const std::uint8_t> tables,
                                     const std::vector<std::uint32_t>& offsets,
                                     std::uint32_t codeTableOffset, std::size_t tableSize) {
  // The code table may not overlap the offset table or start past the data. ParseFdb relies on
  // this when it subtracts tableSize from the offset.
  if (codeTableOffset < tableSize || codeTableOffset > tables.size()) {
    return Damaged("code table offset out of range");
  }
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    // With narrow offsets 8 and 20 and the code table at 45, glyph 0 covers bytes 8 to 19 and
    // glyph 1 bytes 20 to 44. Demanding start < end rejects empty glyphs and keeps the subspan
    // length from wrapping.
    const std::uint32_t end = i + 1 < offsets.size() ? offsets[i + 1] : codeTableOffset;
    if (offsets[i] < tableSize || offsets[i] >= end || end > codeTableOffset) {
      return Damaged("glyph offsets out of order");
    }
    if (!IsValidGlyph(tables.subspan(offsets[i], end - offsets[i]))) {
      return Damaged("glyph " + std::to_string(i) + " has a broken shape");
    }
  }
  return base::Done{};
}

// A RECT starts on a byte boundary and holds a 5-bit width and four fields of that width. A width
// of 11 gives 5 + 44 = 49 bits, which the last Align rounds up to 7 bytes.
void SkipRect(BitReader& in) {
  in.Align();
  const unsigned bits = in.ReadUnsigned(5);
  for (int i = 0; i < 4; ++i) in.ReadSigned(bits);
  in.Align();
}

// Ascent, descent, leading, advances, bounds and kerning, after the code table.
base::Result<base::Done> ReadLayout(BitReader& in, Font& font, std::size_t glyphCount,
                                    bool wideCodes) {
  font.ascent = in.ReadU16();
  font.descent = in.ReadU16();
  in.ReadS16();  // leading
  for (std::size_t i = 0; i < glyphCount; ++i) font.advances.push_back(in.ReadS16());
  for (std::size_t i = 0; i < glyphCount && in.Ok(); ++i) SkipRect(in);
  const std::uint16_t kerningCount = in.ReadU16();
  // A kerning record is two character codes and a 16-bit adjustment: 2 + 2 + 2 bytes with wide
  // codes, 1 + 1 + 2 with narrow ones.
  in.Skip(std::size_t{kerningCount} * (wideCodes ? 6 : 4));
  if (!in.Ok()) return Damaged("truncated layout tables");
  return base::Done{};
}

}  // namespace

// The position in `codes` is the glyph index. The first match wins if a code occurs twice, and
// characters above 0xFFFF find nothing because codes are 16 bits wide.
std::optional<std::uint16_t> Font::GlyphIndex(char32_t character) const {
  const auto found = std::find(codes.begin(), codes.end(), character);
  if (found == codes.end()) return std::nullopt;
  return static_cast<std::uint16_t>(found - codes.begin());
}

base::Result<Font> ParseFdb(std::span<const std::uint8_t> file) {
  if (file.size() < sizeof kSignature ||
      !std::equal(std::begin(kSignature), std::end(kSignature), file.begin())) {
    return Damaged("no \"fdb \" signature");
  }
  const auto body = file.subspan(sizeof kSignature);
  BitReader in(body);
  Font font;
  Header header = ReadHeader(in);
  if (!in.Ok()) return Damaged("truncated header");
  if (!(header.flags & kHasLayout)) return Damaged("no layout table, so no advances");
  font.name = std::move(header.name);
  const std::size_t glyphCount = header.glyphCount;

  const bool wideOffsets = header.WideOffsets();
  const std::size_t tablesStart = in.Position();
  std::vector<std::uint32_t> offsets;
  for (std::size_t i = 0; i < glyphCount && in.Ok(); ++i) {
    offsets.push_back(ReadOffset(in, wideOffsets));
  }
  const std::uint32_t codeTableOffset = ReadOffset(in, wideOffsets);
  if (!in.Ok()) return Damaged("truncated offset table");
  // One entry for each glyph plus the code table's offset: two glyphs take 6 bytes with narrow
  // offsets and 12 with wide ones.
  const std::size_t tableSize = (glyphCount + 1) * (wideOffsets ? 4 : 2);
  const auto checked = CheckGlyphs(body.subspan(tablesStart), offsets, codeTableOffset, tableSize);
  if (!checked) return checked.GetError();

  // The reader stands just behind the offset table, so a code table at 45 after a 6-byte table is
  // 39 bytes ahead.
  in.Skip(codeTableOffset - tableSize);
  const bool wideCodes = (header.flags & kWideCodes) != 0;
  for (std::size_t i = 0; i < glyphCount; ++i) {
    font.codes.push_back(wideCodes ? in.ReadU16() : in.ReadU8());
  }
  if (!in.Ok()) return Damaged("truncated code table");
  const auto layout = ReadLayout(in, font, glyphCount, wideCodes);
  if (!layout) return layout.GetError();
  // The reader has just passed the kerning table, so the copy ends there and trailing bytes are
  // dropped.
  font.body.assign(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(in.Position()));
  return font;
}

std::optional<std::vector<ShapeRecord>> GlyphRecords(const Font& font, std::uint16_t glyph) {
  BitReader in(font.body);
  const Header header = ReadHeader(in);
  if (!in.Ok() || glyph >= header.glyphCount) return std::nullopt;
  // Offsets count from the offset table; the entry after a glyph's is where it ends (the last
  // glyph ends at the code table).
  const auto tables = std::span(font.body).subspan(in.Position());
  BitReader offsets(tables);
  // Glyph 3 has its entry 12 bytes into the table with wide offsets, 6 with narrow ones.
  offsets.Skip(std::size_t{glyph} * (header.WideOffsets() ? 4 : 2));
  const std::uint32_t start = ReadOffset(offsets, header.WideOffsets());
  const std::uint32_t end = ReadOffset(offsets, header.WideOffsets());
  if (!offsets.Ok() || start >= end || end > tables.size()) return std::nullopt;
  return DecodeGlyph(tables.subspan(start, end - start));
}

std::shared_ptr<const Font> LoadFdbFont(const std::filesystem::path& path, const Sinks& sinks) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) {
    sinks.Error("font: cannot read " + path.string());
    return nullptr;
  }
  auto font = ParseFdb(*bytes);
  if (!font) {
    sinks.Error("font: " + path.string() + ": " + font.GetError().message);
    return nullptr;
  }
  return std::make_shared<const Font>(std::move(font).Value());
}

}  // namespace lumiframe::swf
