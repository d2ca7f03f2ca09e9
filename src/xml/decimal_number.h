// ReadLong: a decimal number read from file text the lenient way stored files have always been
// read.
#pragma once

#include <cstdint>
#include <string_view>

namespace lumiframe::xml {

// Reads text as atol does with a 32-bit long: leading white space, an optional sign, then the
// digits up to the first other character. Text without digits reads as 0; a value beyond the
// 32-bit range reads as the nearest end of it.
std::int32_t ReadLong(std::string_view text);

}  // namespace lumiframe::xml
