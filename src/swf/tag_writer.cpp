// Tag headers and whole tags: a tag's length is always the size of its written body.
#include "swf/tag_writer.h"

#include <cassert>
#include <limits>

namespace lumiframe::swf {
namespace {
constexpr std::uint32_t kLongLengthMarker = 0x3F;
}  // namespace

void WriteTagHeader(BitWriter& out, TagCode code, std::uint32_t length, TagHeaderForm form) {
  const auto codeBits = static_cast<std::uint16_t>(static_cast<std::uint16_t>(code) << 6);
  if (form == TagHeaderForm::kShortWhenPossible && length < kLongLengthMarker) {
    out.WriteU16(static_cast<std::uint16_t>(codeBits | length));
    return;
  }
  out.WriteU16(static_cast<std::uint16_t>(codeBits | kLongLengthMarker));
  out.WriteU32(length);
}

void WriteTag(BitWriter& out, TagCode code, std::span<const std::uint8_t> body,
              TagHeaderForm form) {
  assert(body.size() <= std::numeric_limits<std::uint32_t>::max() && "tag body over 4 GiB");
  WriteTagHeader(out, code, static_cast<std::uint32_t>(body.size()), form);
  out.WriteBytes(body);
}

}  // namespace lumiframe::swf
