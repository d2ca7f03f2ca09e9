// BitWriter: a growing byte buffer with MSB-first bit fields and little-endian integers.
#include "swf/bit_writer.h"

#include <bit>
#include <cassert>

namespace lumiframe::swf {

// Measures field widths and packs values into a byte vector. Bit fields go through WriteBit, which
// appends a zero byte only when a field needs a new one, while byte-level writes align and append
// directly. Both share usedBits_, so Align just resets it: the unused low bits are already zero.
// Callers pick a width first, such as 3 for an unsigned 5, and write every value with the width
// its reader will use.
unsigned UnsignedBits(std::uint32_t value) {
  return value == 0 ? 1 : static_cast<unsigned>(std::bit_width(value));
}

unsigned SignedBits(std::int32_t value) {
  // A negative value needs as many bits as its complement, plus the sign bit.
  const std::uint32_t magnitude =
      value >= 0 ? static_cast<std::uint32_t>(value) : ~static_cast<std::uint32_t>(value);
  // 5 needs 3 + 1 = 4 bits; -4 has the complement 3 and needs 2 + 1 = 3; 0 and -1 need 1.
  return static_cast<unsigned>(std::bit_width(magnitude)) + 1;
}

void BitWriter::WriteBit(bool bit) {
  if (usedBits_ == 0) bytes_.push_back(0);
  if (bit) bytes_.back() |= static_cast<std::uint8_t>(0x80u >> usedBits_);
  // Wrapping to 0 after the eighth bit makes the next WriteBit start a new byte.
  usedBits_ = (usedBits_ + 1) % 8;
}

void BitWriter::WriteUnsigned(std::uint32_t value, unsigned bits) {
  assert(bits <= 32 && "bit fields are at most 32 bits wide");
  assert((bits == 32 || value < (std::uint64_t{1} << bits)) && "value wider than its field");
  for (unsigned i = bits; i > 0; --i) WriteBit(((value >> (i - 1)) & 1u) != 0);
}

void BitWriter::WriteSigned(std::int32_t value, unsigned bits) {
  assert((bits == 32 || (bits > 0 && SignedBits(value) <= bits) || (bits == 0 && value == 0)) &&
         "value wider than its field");
  const std::uint32_t pattern = static_cast<std::uint32_t>(value);
  // Drops the copies of the sign above the field, which WriteUnsigned would refuse: -2 in 3 bits
  // becomes 6. Width 32 is separate because shifting by the full width is undefined.
  const std::uint32_t mask = bits == 32 ? ~0u : (std::uint32_t{1} << bits) - 1;
  WriteUnsigned(pattern & mask, bits);
}

void BitWriter::Align() { usedBits_ = 0; }

void BitWriter::WriteU8(std::uint8_t value) {
  Align();
  bytes_.push_back(value);
}

void BitWriter::WriteU16(std::uint16_t value) {
  WriteU8(static_cast<std::uint8_t>(value & 0xFF));
  WriteU8(static_cast<std::uint8_t>(value >> 8));
}

void BitWriter::WriteS16(std::int16_t value) { WriteU16(static_cast<std::uint16_t>(value)); }

void BitWriter::WriteU32(std::uint32_t value) {
  WriteU16(static_cast<std::uint16_t>(value & 0xFFFF));
  WriteU16(static_cast<std::uint16_t>(value >> 16));
}

void BitWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  Align();
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void BitWriter::WriteString(std::string_view text) {
  // Without a NUL, find returns npos and the whole text is kept.
  text = text.substr(0, text.find('\0'));  // an embedded NUL would end the string early anyway
  Align();
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  bytes_.push_back(0);
}

}  // namespace lumiframe::swf
