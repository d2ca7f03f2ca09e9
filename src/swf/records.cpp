// Plain SWF records (colours, rectangles, matrices, colour transforms) and their byte encodings.
#include "swf/records.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace lumiframe::swf {
namespace {

unsigned MaxSignedBits(std::initializer_list<std::int32_t> values) {
  unsigned bits = 0;
  for (std::int32_t v : values) bits = std::max(bits, SignedBits(v));
  return bits;
}

// Writes a width field and then every value at that width; one list serves both.
void WriteSignedGroup(BitWriter& out, unsigned widthFieldBits,
                      std::initializer_list<std::int32_t> values) {
  const unsigned bits = MaxSignedBits(values);
  out.WriteUnsigned(bits, widthFieldBits);
  for (std::int32_t v : values) out.WriteSigned(v, bits);
}

void WriteTerms(BitWriter& out, const ColorTransform::Terms& terms, unsigned bits) {
  for (std::int16_t v : {terms.red, terms.green, terms.blue, terms.alpha}) out.WriteSigned(v, bits);
}

}  // namespace

void WriteRgb(BitWriter& out, Rgb colour) {
  out.WriteU8(colour.red);
  out.WriteU8(colour.green);
  out.WriteU8(colour.blue);
}

void WriteRgba(BitWriter& out, Rgba colour) {
  WriteRgb(out, {colour.red, colour.green, colour.blue});
  out.WriteU8(colour.alpha);
}

void WriteRect(BitWriter& out, const Rect& rect) {
  out.Align();
  WriteSignedGroup(out, 5, {rect.xMin.raw, rect.xMax.raw, rect.yMin.raw, rect.yMax.raw});
  out.Align();
}

void WriteMatrix(BitWriter& out, const Matrix& matrix) {
  out.Align();
  out.WriteBit(matrix.HasScale());
  if (matrix.HasScale()) WriteSignedGroup(out, 5, {matrix.scaleX.raw, matrix.scaleY.raw});
  out.WriteBit(matrix.HasRotate());
  if (matrix.HasRotate()) {
    WriteSignedGroup(out, 5, {matrix.rotateSkew0.raw, matrix.rotateSkew1.raw});
  }
  const bool moved = matrix.translateX.raw != 0 || matrix.translateY.raw != 0;
  if (moved) {
    WriteSignedGroup(out, 5, {matrix.translateX.raw, matrix.translateY.raw});
  } else {
    out.WriteUnsigned(0, 5);  // no translation: a zero width and no fields
  }
  out.Align();
}

void WriteColorTransform(BitWriter& out, const ColorTransform& transform) {
  out.Align();
  unsigned bits = 1;
  for (const auto& terms : {transform.mult, transform.add}) {
    if (!terms) continue;
    bits = std::max(bits, MaxSignedBits({terms->red, terms->green, terms->blue, terms->alpha}));
  }
  // The flags name the add terms first although the mult terms are written first.
  out.WriteBit(transform.add.has_value());
  out.WriteBit(transform.mult.has_value());
  out.WriteUnsigned(bits, 4);
  if (transform.mult) WriteTerms(out, *transform.mult, bits);
  if (transform.add) WriteTerms(out, *transform.add, bits);
  out.Align();
}

}  // namespace lumiframe::swf
