// BytesFromBits (test only): bytes written as a string of bit fields, such as "0001 0000 | 01".
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lumiframe::fonts::test {

// '0' and '1' are bits, most significant first; any other character only separates fields for
// the reader. The last byte is padded with zero bits.
inline std::vector<std::uint8_t> BytesFromBits(std::string_view bits) {
  std::vector<std::uint8_t> bytes;
  unsigned used = 0;
  for (char c : bits) {
    if (c != '0' && c != '1') continue;
    if (used == 0) bytes.push_back(0);
    if (c == '1') bytes.back() |= static_cast<std::uint8_t>(0x80u >> used);
    used = (used + 1) % 8;
  }
  return bytes;
}

}  // namespace lumiframe::fonts::test
