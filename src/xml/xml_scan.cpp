// The byte scans the XML parser is built from.
#include "xml/xml_scan.h"

namespace lumiframe::xml {

std::size_t SkipXmlSpace(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsXmlSpace(text[pos])) ++pos;
  return pos;
}

std::size_t FindUnescaped(std::string_view text, std::size_t pos, char c) {
  while (pos < text.size()) {
    if (text[pos] == '\\') {
      pos += 2;  // the escaped byte is never compared
      continue;
    }
    if (text[pos] == c) return pos;
    ++pos;
  }
  return text.size();
}

std::size_t FindAnyUnescaped(std::string_view text, std::size_t pos, std::string_view set) {
  bool afterEscape = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '\\' && !afterEscape) {
      afterEscape = true;
      continue;
    }
    if (set.find(c) != std::string_view::npos) return pos;
    afterEscape = false;
  }
  return text.size();
}

}  // namespace lumiframe::xml
