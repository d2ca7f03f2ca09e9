// DecodeUtf8 and EncodeUtf8: characters from and to UTF-8; invalid bytes count as Latin-1.
#pragma once

#include <string>
#include <string_view>

namespace lumiframe::swf {

std::u32string DecodeUtf8(std::string_view text);
// Characters past U+10FFFF and surrogates become U+FFFD.
std::string EncodeUtf8(std::u32string_view characters);

}  // namespace lumiframe::swf
