// QuoteActionScriptString: any text as an ActionScript string literal that keeps it.
#include "swf/action/action_string_literal.h"

namespace lumiframe::swf {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '\\':
      out += "\\\\";
      return;
    case '\'':
      out += "\\'";
      return;
    case '"':
      out += "\\\"";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) {
    out += "\\x";
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
    return;
  }
  out += c;  // printable ASCII and the bytes of UTF-8 sequences pass unchanged
}

}  // namespace

std::string QuoteActionScriptString(std::string_view text) {
  std::string literal = "'";
  literal.reserve(text.size() + 2);
  for (char c : text) {
    if (c == '\0') continue;
    AppendEscaped(literal, c);
  }
  literal += '\'';
  return literal;
}

}  // namespace lumiframe::swf
