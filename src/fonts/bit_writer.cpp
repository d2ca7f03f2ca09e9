// BitWriter: the FDB file buffer, bit fields written most significant bit first.
#include "fonts/bit_writer.h"

#include <bit>
#include <cassert>

namespace lumiframe::fonts {

// Packs bit fields and little-endian integers into a growing byte buffer; for the width here,
// magnitude 5 needs 3 bits, plus the sign bit makes 4.
unsigned SignedFieldBits(std::uint32_t magnitude) {
  return static_cast<unsigned>(std::bit_width(magnitude)) + 1;
}

void BitWriter::WriteBits(std::int64_t value, unsigned bits) {
  assert(bits <= 32 && "bit fields are at most 32 bits wide");
  const auto pattern = static_cast<std::uint64_t>(value);
  for (unsigned i = bits; i > 0; --i) {
    // A byte is added only when a bit is due. Writing 5 in 3 bits with usedBits_ at 6 sets 0x02 in
    // the last byte, leaves its final bit 0, then starts a new byte as 0x80.
    if (usedBits_ == 0) bytes_.push_back(0);
    if ((pattern >> (i - 1)) & 1u) bytes_.back() |= static_cast<std::uint8_t>(0x80u >> usedBits_);
    usedBits_ = (usedBits_ + 1) % 8;
  }
}

void BitWriter::WriteUI16(std::uint16_t value) {
  WriteByte(static_cast<std::uint8_t>(value & 0xFF));
  WriteByte(static_cast<std::uint8_t>(value >> 8));
}

void BitWriter::WriteUI32(std::uint32_t value) {
  WriteUI16(static_cast<std::uint16_t>(value & 0xFFFF));
  WriteUI16(static_cast<std::uint16_t>(value >> 16));
}

void BitWriter::Append(const BitWriter& other) {
  // Read once before the loop, so the bound stays fixed even if other is this writer.
  const std::size_t complete = other.Length();
  for (std::size_t i = 0; i < complete; ++i) WriteByte(other.bytes_[i]);
}

std::vector<std::uint8_t> BitWriter::Bytes() const {
  return {bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(Length())};
}

}  // namespace lumiframe::fonts
