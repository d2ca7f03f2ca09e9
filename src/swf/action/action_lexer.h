// The ActionScript lexer: script text to tokens.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "swf/action/action_source_position.h"

namespace lumiframe::swf {

enum class TokenKind {
  kIdentifier,  // names and keywords alike; the parser tells them apart
  kNumber,
  kString,
  kPunctuator,
  kEnd,  // the end of the text; always the last token
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;   // the name, the decoded string value or the punctuator
  double number = 0;  // the value of a number
  SourcePosition position;
  bool followsLineBreak = false;  // a line break separates it from the token before

  friend bool operator==(const Token&, const Token&) = default;
};

// Reads a script token by token, skipping white space and // and /* */ comments. String
// literals take single or double quotes and the escapes \n \r \t \b \f \v \' \" \\ \xHH
// \uHHHH (written as UTF-8); any other escaped character stands for itself. Next fails, naming
// the position, on an unknown character, an unterminated string or comment, a number out of
// range, or a string holding a NUL character (SWF strings end at NUL). Tokens are read on
// demand, so a parser that stops early never reads the rest of a long text.
class Lexer {
 public:
  explicit Lexer(std::string_view source) : source_(source) {}

  // The next token; at the end of the text, an end token again and again.
  base::Result<Token> Next();

 private:
  bool AtEnd() const { return offset_ >= source_.size(); }
  char Peek(std::size_t ahead = 0) const;
  void Advance();
  base::Status SkipSpaceAndComments();
  base::Status SkipBlockComment();
  Token ReadIdentifier(Token token);
  base::Result<Token> ReadNumber(Token token);
  base::Result<Token> ReadString(Token token);
  base::Status ReadEscape(std::string& out);
  std::optional<unsigned> ReadHexDigits(int count);
  base::Result<Token> ReadPunctuator(Token token);

  std::string_view source_;
  std::size_t offset_ = 0;
  SourcePosition position_;
  bool sawLineBreak_ = false;
};

}  // namespace lumiframe::swf
