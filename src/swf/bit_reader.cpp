// BitReader: reads MSB-first bit fields and little-endian integers; reading past the end fails.
#include "swf/bit_reader.h"

#include <cassert>

namespace lumiframe::swf {

// Decodes a byte span through a single bit cursor shared by bit fields and byte-level reads. Bit
// fields and integers are assembled from ReadBit, while ReadBytes checks the end itself and
// returns a view into the input. A failed read leaves the cursor where the bytes ran out, and
// nothing here clears the failure.
bool BitReader::ReadBit() {
  if (!ok_ || bitPosition_ >= bytes_.size() * 8) {
    ok_ = false;
    return false;
  }
  const std::uint8_t byte = bytes_[bitPosition_ / 8];
  // Bit 0 is the top bit of byte 0: position 10 takes byte 1 shifted right by 5.
  const bool bit = ((byte >> (7 - bitPosition_ % 8)) & 1) != 0;
  ++bitPosition_;
  return bit;
}

std::uint32_t BitReader::ReadUnsigned(unsigned bits) {
  assert(bits <= 32 && "bit fields are at most 32 bits wide");
  std::uint32_t value = 0;
  for (unsigned i = 0; i < bits; ++i) value = (value << 1) | (ReadBit() ? 1u : 0u);
  // A field cut off by the end gives 0, not the bits gathered so far.
  return ok_ ? value : 0;
}

std::int32_t BitReader::ReadSigned(unsigned bits) {
  const std::uint32_t raw = ReadUnsigned(bits);
  // Width 0 has no sign bit to shift to, and width 32 already fills the result.
  if (bits == 0 || bits == 32) return static_cast<std::int32_t>(raw);
  const std::uint32_t sign = std::uint32_t{1} << (bits - 1);
  // Sign-extend: values with the top bit set are negative.
  return static_cast<std::int32_t>(raw ^ sign) - static_cast<std::int32_t>(sign);
}

// Rounds up to a whole byte: 9 becomes 16, 8 stays.
void BitReader::Align() { bitPosition_ = Position() * 8; }

std::uint8_t BitReader::ReadU8() {
  Align();
  return static_cast<std::uint8_t>(ReadUnsigned(8));
}

std::uint16_t BitReader::ReadU16() {
  const std::uint16_t low = ReadU8();
  const std::uint16_t high = ReadU8();
  return ok_ ? static_cast<std::uint16_t>(low | (high << 8)) : 0;
}

std::int16_t BitReader::ReadS16() { return static_cast<std::int16_t>(ReadU16()); }

std::uint32_t BitReader::ReadU32() {
  const std::uint32_t low = ReadU16();
  const std::uint32_t high = ReadU16();
  return ok_ ? low | (high << 16) : 0;
}

std::span<const std::uint8_t> BitReader::ReadBytes(std::size_t count) {
  Align();
  // Comparing with what remains avoids an addition that a huge count could overflow.
  if (!ok_ || count > Remaining()) {
    ok_ = false;
    return {};
  }
  const auto result = bytes_.subspan(Position(), count);
  bitPosition_ += count * 8;
  return result;
}

}  // namespace lumiframe::swf
