// Tag headers and whole tags: a tag's length is always the size of its written body.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "swf/bit_writer.h"
#include "swf/tag_code.h"

namespace lumiframe::swf {

enum class TagHeaderForm {
  kShortWhenPossible,  // the 2-byte form for bodies under 63 bytes
  kLong,               // always the 6-byte form; used for every definition
};

// The header of a tag whose body is `length` bytes long.
void WriteTagHeader(BitWriter& out, TagCode code, std::uint32_t length, TagHeaderForm form);

// Header and body of a tag whose body is held in memory.
void WriteTag(BitWriter& out, TagCode code, std::span<const std::uint8_t> body,
              TagHeaderForm form = TagHeaderForm::kShortWhenPossible);

}  // namespace lumiframe::swf
