// BitWriter: the FDB file buffer, bit fields written most significant bit first.
#pragma once

#include <cstdint>
#include <vector>

namespace lumiframe::fonts {

// Width of a signed bit field holding any value from -magnitude - 1 to magnitude: the bits of
// the magnitude plus the sign bit (1 for 0, 2 for 1, 3 for 2 and 3, 12 for 1024 to 2047).
unsigned SignedFieldBits(std::uint32_t magnitude);

// Every write goes through WriteBits, so whole bytes need no alignment of their own: the file
// layout keeps them on byte boundaries by padding its bit structures with AlignByte.
class BitWriter {
 public:
  // Appends the low `bits` bits of value (two's complement for negative values), most
  // significant first; at most 32 bits, and a zero width writes nothing.
  void WriteBits(std::int64_t value, unsigned bits);
  void WriteByte(std::uint8_t value) { WriteBits(value, 8); }
  // Little-endian: the low byte, then the high byte.
  void WriteUI16(std::uint16_t value);
  void WriteUI32(std::uint32_t value);
  // Pads the byte the cursor is inside with zero bits; does nothing on a byte boundary.
  void AlignByte() { usedBits_ = 0; }
  // Appends every complete byte of other.
  void Append(const BitWriter& other);

  // Complete bytes: a partly written last byte does not count until it is padded.
  std::size_t Length() const { return usedBits_ == 0 ? bytes_.size() : bytes_.size() - 1; }
  // The complete bytes.
  std::vector<std::uint8_t> Bytes() const;

 private:
  std::vector<std::uint8_t> bytes_;
  unsigned usedBits_ = 0;  // bits already used in the last byte; 0 when on a byte boundary
};

}  // namespace lumiframe::fonts
