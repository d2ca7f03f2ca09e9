// DecodeUtf8: the characters of a UTF-8 string; bytes that are not valid UTF-8 count as Latin-1.
#pragma once

#include <string>
#include <string_view>

namespace lumiframe::swf {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace lumiframe::swf
