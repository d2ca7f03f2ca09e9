// The DefineShape3 body of a Shape: styles with RGBA colours and one bit stream of records.
#include "swf/shape_encoding.h"

#include <algorithm>
#include <initializer_list>

namespace lumiframe::swf {
namespace {

// Turns a Shape into a DefineShape3 body in one pass over a single BitWriter: id, bounds, fill
// styles, line styles, then the records. EncodeDefineShape3 fixes that order and derives the index
// widths from the style counts, and RecordWriter writes each kind of record with those widths. The
// widths go out ahead of the records because a reader needs them to parse the index fields.
// Bitmaps appear only as ids obtained through the lookup.
constexpr std::uint8_t kSolidFill = 0x00;
constexpr std::uint8_t kClippedBitmapFill = 0x41;
constexpr std::uint8_t kExtendedCount = 0xFF;

// Edge widths are stored as nbits − 2, so every edge field is at least 2 bits wide.
constexpr unsigned kMinEdgeBits = 2;

// The byte 0xFF announces a 16-bit count, so 255 itself needs the long form: 254 styles take one
// byte, 255 take three.
void WriteStyleCount(BitWriter& out, std::size_t count) {
  if (count < kExtendedCount) {
    out.WriteU8(static_cast<std::uint8_t>(count));
    return;
  }
  out.WriteU8(kExtendedCount);
  out.WriteU16(static_cast<std::uint16_t>(count));  // Shape keeps at most 32767 styles
}

void WriteFillStyles(BitWriter& out, const Shape& shape, const BitmapIdLookup& bitmapId) {
  WriteStyleCount(out, shape.Fills().size());
  for (const FillStyle& fill : shape.Fills()) {
    if (!fill.bitmap) {
      out.WriteU8(kSolidFill);
      WriteRgba(out, fill.colour);
      continue;
    }
    out.WriteU8(kClippedBitmapFill);
    out.WriteU16(bitmapId(*fill.bitmap));
    WriteMatrix(out, fill.bitmapMatrix);
  }
}

void WriteLineStyles(BitWriter& out, const Shape& shape) {
  WriteStyleCount(out, shape.Lines().size());
  for (const LineStyle& line : shape.Lines()) {
    // Without the clamp a width of 65536 twips would wrap to 0 and turn into a hairline.
    out.WriteU16(static_cast<std::uint16_t>(std::clamp(line.width.raw, 0, 65535)));
    WriteRgba(out, line.colour);
  }
}

// Indices run from 0 (none) up to count itself, so count must fit, not count − 1: with 4 styles,
// index 4 is binary 100 and takes 3 bits.
unsigned IndexBits(std::size_t count) {
  return count == 0 ? 0 : UnsignedBits(static_cast<std::uint32_t>(count));
}

unsigned EdgeBits(std::initializer_list<std::int32_t> values) {
  unsigned bits = kMinEdgeBits;
  for (std::int32_t v : values) bits = std::max(bits, SignedBits(v));
  return bits;
}

struct RecordWriter {
  BitWriter& out;
  unsigned fillBits;
  unsigned lineBits;

  void operator()(const StyleChangeRecord& r) const {
    out.WriteBit(false);  // non-edge record
    out.WriteBit(false);  // NewStyles
    // Flags go line, fill1, fill0, move; the fields follow as move, fill0, fill1, line.
    out.WriteBit(r.line.has_value());
    out.WriteBit(r.fill1.has_value());
    out.WriteBit(r.fill0.has_value());
    out.WriteBit(r.moveTo.has_value());
    if (r.moveTo) {
      const auto [x, y] = *r.moveTo;
      // Both coordinates share one width. Its 5-bit field reaches 31, just what a signed value of
      // magnitude kMaxFieldMagnitude needs.
      const unsigned bits = std::max(SignedBits(x.raw), SignedBits(y.raw));
      out.WriteUnsigned(bits, 5);
      out.WriteSigned(x.raw, bits);
      out.WriteSigned(y.raw, bits);
    }
    if (r.fill0) out.WriteUnsigned(*r.fill0, fillBits);
    if (r.fill1) out.WriteUnsigned(*r.fill1, fillBits);
    if (r.line) out.WriteUnsigned(*r.line, lineBits);
  }

  void operator()(const StraightEdgeRecord& r) const {
    out.WriteBit(true);  // edge
    out.WriteBit(true);  // straight
    const unsigned bits = EdgeBits({r.dx, r.dy});
    // Four bits hold 0 to 15, so edge fields are 2 to 17 bits wide; 17 signed bits just cover
    // ±65535.
    out.WriteUnsigned(bits - kMinEdgeBits, 4);
    const bool general = r.dx != 0 && r.dy != 0;
    out.WriteBit(general);
    if (general) {
      out.WriteSigned(r.dx, bits);
      out.WriteSigned(r.dy, bits);
      return;
    }
    // Only the nonzero axis is stored. An edge with both deltas 0 counts as vertical and writes a
    // dy of 0.
    const bool vertical = r.dx == 0;
    out.WriteBit(vertical);
    out.WriteSigned(vertical ? r.dy : r.dx, bits);
  }

  void operator()(const CurvedEdgeRecord& r) const {
    out.WriteBit(true);   // edge
    out.WriteBit(false);  // curved
    const unsigned bits = EdgeBits({r.controlDx, r.controlDy, r.anchorDx, r.anchorDy});
    out.WriteUnsigned(bits - kMinEdgeBits, 4);
    for (std::int32_t v : {r.controlDx, r.controlDy, r.anchorDx, r.anchorDy}) {
      out.WriteSigned(v, bits);
    }
  }
};

}  // namespace

std::vector<std::uint8_t> EncodeDefineShape3(std::uint16_t id, const Shape& shape,
                                             const BitmapIdLookup& bitmapId) {
  BitWriter out;
  out.WriteU16(id);
  WriteRect(out, shape.Bounds());
  WriteFillStyles(out, shape, bitmapId);
  WriteLineStyles(out, shape);
  const RecordWriter records{out, IndexBits(shape.Fills().size()), IndexBits(shape.Lines().size())};
  out.WriteUnsigned(records.fillBits, 4);
  out.WriteUnsigned(records.lineBits, 4);
  for (const ShapeRecord& record : shape.Records()) std::visit(records, record);
  // Six zero bits are a non-edge record with no flag set, so a StyleChangeRecord must carry at
  // least one field or readers would stop there.
  out.WriteUnsigned(0, 6);  // end of shape
  out.Align();
  return std::move(out).Take();
}

}  // namespace lumiframe::swf
