// FdbFontConverter: writes an FDB font file (an SWF DefineFont2 body) for the characters of texts.
#include "fonts/fdb_font_converter.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include "base/utf8_text.h"
#include "fonts/bit_writer.h"
#include "fonts/character_codes.h"
#include "fonts/glyph_shape.h"

namespace lumiframe::fonts {
namespace {

constexpr std::uint8_t kSignature[] = {'f', 'd', 'b', ' '};
constexpr std::size_t kMaxNameBytes = 255;  // the name's length is one byte
constexpr std::size_t kMaxGlyphs = 0xFFFF;  // the glyph count is 16-bit
constexpr std::size_t kMaxKerningPairs = 0xFFFF;

// Every glyph gets the same bounds: the whole em square around the origin.
constexpr int kBoundsFieldBits = 12;
constexpr int kBoundsMin = -1023;
constexpr int kBoundsMax = 1024;

struct EncodedGlyphs {
  BitWriter shapes;
  std::vector<std::size_t> offsets;  // of each shape within shapes
  std::vector<int> advances;
};

// Signed 16-bit layout fields keep the nearest value they can hold.
std::uint16_t ClampToSigned16(int value) {
  using Limits = std::numeric_limits<std::int16_t>;
  return static_cast<std::uint16_t>(static_cast<std::int16_t>(
      std::clamp(value, static_cast<int>(Limits::min()), static_cast<int>(Limits::max()))));
}

std::uint16_t ClampToUnsigned16(int value) {
  return static_cast<std::uint16_t>(std::clamp(value, 0, 0xFFFF));
}

// A character the engine cannot outline keeps an empty shape, so every code still has its
// shape, advance and bounds entry.
EncodedGlyphs EncodeGlyphs(const FontFace& face, const std::vector<char16_t>& codes) {
  EncodedGlyphs glyphs;
  for (char16_t code : codes) {
    glyphs.offsets.push_back(glyphs.shapes.Length());
    glyphs.advances.push_back(face.Advance(code));
    EncodeGlyphShape(face.Outline(code).value_or(GlyphOutline{}), glyphs.shapes);
  }
  return glyphs;
}

void WriteFlags(BitWriter& out, const FontRequest& request, bool wideOffsets) {
  out.WriteBits(1, 1);  // has layout
  out.WriteBits(0, 1);  // Shift-JIS
  out.WriteBits(0, 1);  // small text
  out.WriteBits(0, 1);  // ANSI
  out.WriteBits(wideOffsets ? 1 : 0, 1);
  out.WriteBits(1, 1);  // wide (16-bit) codes
  out.WriteBits(request.italic ? 1 : 0, 1);
  out.WriteBits(request.bold ? 1 : 0, 1);
}

void WriteName(BitWriter& out, std::string_view name) {
  const std::string_view fitting = base::CutUtf8(name, kMaxNameBytes);
  out.WriteByte(static_cast<std::uint8_t>(fitting.size()));
  for (char c : fitting) out.WriteByte(static_cast<std::uint8_t>(c));
}

// Offsets count from the start of the offset table, which holds one entry per glyph and the
// code table's offset. 16-bit entries serve until the shapes push an offset past 65535.
void WriteOffsetsAndShapes(BitWriter& out, const EncodedGlyphs& glyphs, bool wideOffsets) {
  const std::size_t entrySize = wideOffsets ? 4 : 2;
  const std::size_t tableSize = (glyphs.offsets.size() + 1) * entrySize;
  const auto writeOffset = [&](std::size_t offset) {
    if (wideOffsets) {
      out.WriteUI32(static_cast<std::uint32_t>(offset + tableSize));
    } else {
      out.WriteUI16(static_cast<std::uint16_t>(offset + tableSize));
    }
  };
  for (std::size_t offset : glyphs.offsets) writeOffset(offset);
  writeOffset(glyphs.shapes.Length());  // the code table follows the shapes
  out.Append(glyphs.shapes);
}

bool NeedsWideOffsets(const EncodedGlyphs& glyphs) {
  const std::size_t narrowTableSize = (glyphs.offsets.size() + 1) * 2;
  return narrowTableSize + glyphs.shapes.Length() > 0xFFFF;
}

void WriteLayout(BitWriter& out, const FontFace& face, const EncodedGlyphs& glyphs) {
  const FontMetrics metrics = face.Metrics();
  out.WriteUI16(ClampToUnsigned16(metrics.ascent));
  out.WriteUI16(ClampToUnsigned16(metrics.descent));
  out.WriteUI16(ClampToSigned16(metrics.leading));
  for (int advance : glyphs.advances) out.WriteUI16(ClampToSigned16(advance));
  for (std::size_t i = 0; i < glyphs.advances.size(); ++i) {
    out.WriteBits(kBoundsFieldBits, 5);
    out.WriteBits(kBoundsMin, kBoundsFieldBits);
    out.WriteBits(kBoundsMax, kBoundsFieldBits);
    out.WriteBits(kBoundsMin, kBoundsFieldBits);
    out.WriteBits(kBoundsMax, kBoundsFieldBits);
    out.AlignByte();
  }
}

struct KerningRecord {
  char16_t first;
  char16_t second;
  int amount;
};

// Only pairs of characters the file holds are of use to its texts.
std::vector<KerningRecord> KerningBetween(const FontFace& face,
                                          const std::vector<char16_t>& codes) {
  std::vector<KerningRecord> records;
  for (char16_t first : codes) {
    for (char16_t second : codes) {
      const int amount = face.Kerning(first, second);
      if (amount == 0) continue;
      if (records.size() == kMaxKerningPairs) return records;
      records.push_back({first, second, amount});
    }
  }
  return records;
}

void WriteKerning(BitWriter& out, const std::vector<KerningRecord>& records) {
  out.WriteUI16(static_cast<std::uint16_t>(records.size()));
  for (const KerningRecord& record : records) {
    out.WriteUI16(record.first);
    out.WriteUI16(record.second);
    out.WriteUI16(ClampToSigned16(record.amount));
  }
}

}  // namespace

FdbFontConverter::FdbFontConverter(const FontFace& face, FontRequest request)
    : face_(face), request_(std::move(request)) {}

void FdbFontConverter::AddText(std::string_view utf8Text) {
  for (char16_t code : CharacterCodes(utf8Text)) {
    const auto at = std::lower_bound(codes_.begin(), codes_.end(), code);
    if (at != codes_.end() && *at == code) continue;
    if (codes_.size() == kMaxGlyphs) continue;
    codes_.insert(at, code);
  }
}

std::vector<std::uint8_t> FdbFontConverter::FdbBytes() const {
  const EncodedGlyphs glyphs = EncodeGlyphs(face_, codes_);
  const bool wideOffsets = NeedsWideOffsets(glyphs);
  BitWriter out;
  for (std::uint8_t byte : kSignature) out.WriteByte(byte);
  WriteFlags(out, request_, wideOffsets);
  out.WriteByte(0);  // language code
  WriteName(out, request_.faceName);
  out.WriteUI16(static_cast<std::uint16_t>(codes_.size()));
  WriteOffsetsAndShapes(out, glyphs, wideOffsets);
  for (char16_t code : codes_) out.WriteUI16(code);
  WriteLayout(out, face_, glyphs);
  WriteKerning(out, KerningBetween(face_, codes_));
  return out.Bytes();
}

base::Status FdbFontConverter::WriteFdb(const std::filesystem::path& path) const {
  const std::vector<std::uint8_t> bytes = FdbBytes();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    return base::MakeError(base::ErrorKind::kIo, "cannot create the font file " + path.string());
  }
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    return base::MakeError(base::ErrorKind::kIo, "cannot write the font file " + path.string());
  }
  return base::Done{};
}

}  // namespace lumiframe::fonts
