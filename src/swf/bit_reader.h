// BitReader: reads MSB-first bit fields and little-endian integers; reading past the end fails.
#pragma once

#include <cstdint>
#include <span>

namespace lumiframe::swf {

// A read past the end returns 0 and leaves the reader failed for good, so a parser can read a
// whole structure and check Ok() once.
class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ReadBit();
  std::uint32_t ReadUnsigned(unsigned bits);  // at most 32
  std::int32_t ReadSigned(unsigned bits);     // at most 32
  void Align();

  // Byte-level reads first align to a byte boundary.
  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::int16_t ReadS16();
  std::uint32_t ReadU32();
  // The next count bytes; empty (and failed) when fewer remain.
  std::span<const std::uint8_t> ReadBytes(std::size_t count);
  void Skip(std::size_t count) { ReadBytes(count); }

  bool Ok() const { return ok_; }
  // Byte offset of the next byte-level read.
  std::size_t Position() const { return bitPosition_ / 8 + (bitPosition_ % 8 != 0); }
  std::size_t Remaining() const { return bytes_.size() - Position(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t bitPosition_ = 0;
  bool ok_ = true;
};

}  // namespace lumiframe::swf
