// Byte builders for the MP3 tests: slices and joins of files, and the tags music files carry.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace lumiframe::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t to) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
          bytes.begin() + static_cast<std::ptrdiff_t>(to)};
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline Bytes LittleEndian32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// An ID3v2.4 tag around `body`; with a footer (flag 0x10), "3DI" repeats the header's fields.
inline Bytes Id3v2Tag(const Bytes& body, bool footer) {
  Bytes size;
  for (int shift : {21, 14, 7, 0}) {
    size.push_back(static_cast<std::uint8_t>(body.size() >> shift & 0x7F));
  }
  const std::uint8_t flags = footer ? 0x10 : 0x00;
  const Bytes header = Join({{'I', 'D', '3', 4, 0, flags}, size});
  return footer ? Join({header, body, {'3', 'D', 'I', 4, 0, flags}, size}) : Join({header, body});
}

// An APEv2 tag holding one binary item; without a header (as APEv1 tags are) it is found only
// from its footer.
inline Bytes ApeTag(const Bytes& value, bool header) {
  constexpr std::uint32_t kHasHeader = 1u << 31;
  constexpr std::uint32_t kIsHeader = 1u << 29;
  const Bytes item = Join({LittleEndian32(static_cast<std::uint32_t>(value.size())),
                           LittleEndian32(0),
                           {'C', 'o', 'v', 'e', 'r', 0},
                           value});
  const auto itemsAndFooter = static_cast<std::uint32_t>(item.size() + 32);
  const auto block = [&](std::uint32_t flags) {
    return Join({{'A', 'P', 'E', 'T', 'A', 'G', 'E', 'X'},
                 LittleEndian32(2000),
                 LittleEndian32(itemsAndFooter),
                 LittleEndian32(1),
                 LittleEndian32(flags),
                 Bytes(8, 0)});
  };
  if (!header) return Join({item, block(0)});
  return Join({block(kHasHeader | kIsHeader), item, block(kHasHeader)});
}

}  // namespace lumiframe::test
