// The byte scans the XML parser is built from: whitespace, plain and backslash-escaped searches.
#pragma once

#include <cstddef>
#include <string_view>

namespace lumiframe::xml {

// The six ASCII whitespace bytes of the C locale; bytes of multi-byte UTF-8 characters never
// count, whatever the process locale says.
constexpr bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The first position at or after pos that is not whitespace, or text.size().
std::size_t SkipXmlSpace(std::string_view text, std::size_t pos);

// The first c at or after pos, where a backslash makes the byte after it ordinary; text.size()
// when there is none.
std::size_t FindUnescaped(std::string_view text, std::size_t pos, char c);

// The first byte at or after pos that is in set; a backslash is passed over unless it follows
// another backslash, but the byte after it is still compared. text.size() when there is none.
std::size_t FindAnyUnescaped(std::string_view text, std::size_t pos, std::string_view set);

}  // namespace lumiframe::xml
