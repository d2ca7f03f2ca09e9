// ByteRange: a stretch of a file's bytes that a definition embeds when the movie is saved.
#pragma once

#include <cstdint>

namespace lumiframe::swf {

struct ByteRange {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;

  std::uint64_t End() const { return offset + size; }
  friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

}  // namespace lumiframe::swf
