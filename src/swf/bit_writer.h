// BitWriter: a growing byte buffer with MSB-first bit fields and little-endian integers.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lumiframe::swf {

// Minimal widths of bit fields: unsigned at least 1 bit for 0; signed counts the sign bit.
unsigned UnsignedBits(std::uint32_t value);
unsigned SignedBits(std::int32_t value);

class BitWriter {
 public:
  void WriteBit(bool bit);
  // Writes the low `bits` bits of value (at most 32); a zero width writes nothing.
  void WriteUnsigned(std::uint32_t value, unsigned bits);
  void WriteSigned(std::int32_t value, unsigned bits);
  // Pads the current byte with zero bits.
  void Align();

  // Byte-level writes first align to a byte boundary.
  void WriteU8(std::uint8_t value);
  void WriteU16(std::uint16_t value);
  void WriteS16(std::int16_t value);
  void WriteU32(std::uint32_t value);
  void WriteBytes(std::span<const std::uint8_t> bytes);
  // The bytes of text up to any NUL, followed by a NUL (an SWF STRING).
  void WriteString(std::string_view text);

  std::size_t Size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() && { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
  unsigned usedBits_ = 0;  // bits already used in the last byte; 0 when aligned
};

}  // namespace lumiframe::swf
