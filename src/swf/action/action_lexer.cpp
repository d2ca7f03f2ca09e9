// The ActionScript lexer: script text to tokens.
#include "swf/action/action_lexer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace lumiframe::swf {
namespace {

// Longest first, so that "==" is not read as two "=".
constexpr std::array<std::string_view, 19> kPunctuators = {"==", "!=", "<=", ">=", "(", ")", "{",
                                                           "}",  ";",  ",",  ".",  "=", "<", ">",
                                                           "+",  "-",  "*",  "/",  "!"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes of 0x80 and above match none of these ranges, so a non-ASCII letter outside strings and
// comments ends in "unexpected character".
bool IsIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || IsDigit(c); }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::optional<int> HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

void AppendUtf8(std::string& out, unsigned codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

char SimpleEscape(char c) {
  switch (c) {
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'v':
      return '\v';
    default:
      return c;  // \' \" \\ and any other escaped character stand for themselves
  }
}

}  // namespace

// Past the end this gives '\0', so lookahead needs no bounds check. The text may hold a real NUL
// as well; code that must tell the two apart asks AtEnd().
char Lexer::Peek(std::size_t ahead) const {
  return offset_ + ahead < source_.size() ? source_[offset_ + ahead] : '\0';
}

// Must not be called at the end of the text, since it reads source_ unchecked. Columns count
// bytes, so a two-byte UTF-8 character moves the column by two.
void Lexer::Advance() {
  const char c = source_[offset_++];
  // "\r\n" is one line break: the '\r' ends the line only when no '\n' follows.
  if (c == '\n' || (c == '\r' && Peek() != '\n')) {
    ++position_.line;
    position_.column = 1;
    sawLineBreak_ = true;
  } else {
    ++position_.column;
  }
}

base::Status Lexer::SkipSpaceAndComments() {
  while (!AtEnd()) {
    const char c = Peek();
    if (IsBlank(c) || IsLineBreak(c)) {
      Advance();
    } else if (c == '/' && Peek(1) == '/') {
      while (!AtEnd() && !IsLineBreak(Peek())) Advance();
    } else if (c == '/' && Peek(1) == '*') {
      if (auto skipped = SkipBlockComment(); !skipped.Ok()) return skipped;
    } else {
      // A '/' that opens no comment stops the loop as well and is later read as the division
      // operator.
      break;
    }
  }
  return base::Done{};
}

base::Status Lexer::SkipBlockComment() {
  const SourcePosition start = position_;
  Advance();
  Advance();
  while (!(Peek() == '*' && Peek(1) == '/')) {
    if (AtEnd()) return ScriptError("unterminated comment", start);
    Advance();
  }
  Advance();
  Advance();
  return base::Done{};
}

base::Result<Token> Lexer::Next() {
  if (auto skipped = SkipSpaceAndComments(); !skipped.Ok()) return skipped.GetError();
  Token token;
  token.position = position_;
  // Reads and clears the flag in one step, so a token learns just of the breaks since the token
  // before. Breaks inside a block comment count too, because SkipBlockComment moves through
  // Advance().
  token.followsLineBreak = std::exchange(sawLineBreak_, false);
  // A fresh token is already of kind kEnd, and offset_ stays put, so later calls end up here
  // again.
  if (AtEnd()) return token;
  const char c = Peek();
  if (IsIdentifierStart(c)) return ReadIdentifier(std::move(token));
  // Tested before punctuators, so ".5" is a number while the '.' in "a.b" is left to
  // ReadPunctuator.
  if (IsDigit(c) || (c == '.' && IsDigit(Peek(1)))) return ReadNumber(std::move(token));
  if (c == '\'' || c == '"') return ReadString(std::move(token));
  return ReadPunctuator(std::move(token));
}

Token Lexer::ReadIdentifier(Token token) {
  token.kind = TokenKind::kIdentifier;
  while (!AtEnd() && IsIdentifierPart(Peek())) {
    token.text += Peek();
    Advance();
  }
  return token;
}

base::Result<Token> Lexer::ReadNumber(Token token) {
  const std::size_t start = offset_;
  while (IsDigit(Peek())) Advance();
  if (Peek() == '.') {
    Advance();
    while (IsDigit(Peek())) Advance();
  }
  // An exponent is taken only if it has a digit. "1e-3" is read whole; in "1e-x" the scan stops
  // after the 1, and the 'e' is then refused as a malformed number.
  const bool signedExponent = (Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2));
  if ((Peek() == 'e' || Peek() == 'E') && (IsDigit(Peek(1)) || signedExponent)) {
    Advance();
    if (signedExponent) Advance();
    while (IsDigit(Peek())) Advance();
  }
  if (IsIdentifierPart(Peek())) return ScriptError("malformed number", token.position);
  const std::string_view text = source_.substr(start, offset_ - start);
  // from_chars takes '.' as the decimal point in any locale. A value such as 1e400 does not fit a
  // double and is reported as out of range.
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), token.number);
  if (parsed.ec != std::errc() || !std::isfinite(token.number)) {
    return ScriptError("number out of range", token.position);
  }
  token.kind = TokenKind::kNumber;
  token.text = std::string(text);
  return token;
}

base::Result<Token> Lexer::ReadString(Token token) {
  const char quote = Peek();
  Advance();
  token.kind = TokenKind::kString;
  while (Peek() != quote) {
    // At the end Peek() gives '\0', which never equals the quote, so the loop is still entered and
    // this check ends it.
    if (AtEnd() || IsLineBreak(Peek())) {
      return ScriptError("unterminated string", token.position);
    }
    const SourcePosition at = position_;
    const std::size_t appendedFrom = token.text.size();
    if (Peek() == '\\') {
      if (auto escaped = ReadEscape(token.text); !escaped.Ok()) return escaped.GetError();
    } else {
      token.text += Peek();
      Advance();
    }
    if (token.text.find('\0', appendedFrom) != std::string::npos) {
      return ScriptError("NUL character in string", at);
    }
  }
  Advance();
  return token;
}

// Reads one backslash escape and appends what it stands for.
base::Status Lexer::ReadEscape(std::string& out) {
  const SourcePosition at = position_;
  Advance();
  if (AtEnd() || IsLineBreak(Peek())) return ScriptError("unterminated string", at);
  const char c = Peek();
  Advance();
  if (c == 'x' || c == 'u') {
    auto value = ReadHexDigits(c == 'x' ? 2 : 4);
    if (!value) return ScriptError("malformed escape", at);
    if (c == 'x') {
      out += static_cast<char>(*value);
    } else {
      AppendUtf8(out, *value);
    }
    return base::Done{};
  }
  out += SimpleEscape(c);
  return base::Done{};
}

std::optional<unsigned> Lexer::ReadHexDigits(int count) {
  unsigned value = 0;
  for (int i = 0; i < count; ++i) {
    const auto digit = HexDigitValue(Peek());
    if (!digit) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(*digit);
    Advance();
  }
  return value;
}

base::Result<Token> Lexer::ReadPunctuator(Token token) {
  for (std::string_view punctuator : kPunctuators) {
    // Near the end of the text substr gives fewer characters, so a longer punctuator simply does
    // not match.
    if (source_.substr(offset_, punctuator.size()) != punctuator) continue;
    for (std::size_t i = 0; i < punctuator.size(); ++i) Advance();
    token.kind = TokenKind::kPunctuator;
    token.text = std::string(punctuator);
    return token;
  }
  return ScriptError("unexpected character", token.position);
}

}  // namespace lumiframe::swf
