// The lexer: token kinds, string escapes, numbers and the positions it reports.
#include "swf/action/action_lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumiframe::swf {
namespace {

// Every token up to and including the end, or the first error.
base::Result<std::vector<Token>> Tokenize(std::string_view source) {
  Lexer lexer(source);
  std::vector<Token> tokens;
  // The check comes after the push, so the end token is included and back() never sees an empty
  // vector; an empty source would still be asked for one token.
  do {
    auto token = lexer.Next();
    // An error discards the tokens gathered so far.
    if (!token.Ok()) return token.GetError();
    tokens.push_back(std::move(token).Value());
  } while (tokens.back().kind != TokenKind::kEnd);
  return tokens;
}

// A lexer error is recorded as a test failure and gives an empty vector, so callers assert the
// size before they index.
std::vector<Token> TokensOf(std::string_view source) {
  auto tokens = Tokenize(source);
  EXPECT_TRUE(tokens.Ok()) << (tokens.Ok() ? "" : tokens.GetError().message);
  return tokens.Ok() ? std::move(tokens).Value() : std::vector<Token>{};
}

TEST(Lexer, SplitsAScriptWithPositions) {
  const std::vector<Token> tokens = TokensOf("if(a<=1)\r\n  _root.x='s';");
  const std::vector<std::string> texts = {"if", "(", "a", "<=", "1", ")", "_root",
                                          ".",  "x", "=", "s",  ";", ""};
  // Fatal on a mismatch, because the loop and the checks below index by position.
  ASSERT_EQ(tokens.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(tokens[i].text, texts[i]) << i;
  EXPECT_EQ(tokens[3].kind, TokenKind::kPunctuator);
  EXPECT_EQ(tokens[4].kind, TokenKind::kNumber);
  EXPECT_EQ(tokens[10].kind, TokenKind::kString);
  EXPECT_EQ(tokens.back().kind, TokenKind::kEnd);
  // Lines and columns count from 1, and "\r\n" is a single line break: after two spaces, _root
  // stands at 2:3.
  EXPECT_EQ(tokens[6].position, (SourcePosition{2, 3}));
  EXPECT_TRUE(tokens[6].followsLineBreak);
  // The flag belongs to the first token after the break, not to the whole line.
  EXPECT_FALSE(tokens[7].followsLineBreak);
}

struct StringCase {
  std::string name;
  std::string source;
  std::string value;

  friend void PrintTo(const StringCase& value, std::ostream* out) { *out << value.name; }
};

class StringLiteral : public testing::TestWithParam<StringCase> {};

TEST_P(StringLiteral, DecodesTo) {
  const std::vector<Token> tokens = TokensOf(GetParam().source);
  // One string and the end token; a literal that closed too early would leave more.
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].kind, TokenKind::kString);
  EXPECT_EQ(tokens[0].text, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, StringLiteral,
    testing::Values(StringCase{"SingleQuotes", "'a\"b'", "a\"b"},
                    StringCase{"DoubleQuotes", "\"a'b\"", "a'b"},
                    StringCase{"EscapedQuotes", "'\\'\\\"'", "'\""},
                    StringCase{"ControlEscapes", "'\\n\\r\\t\\b\\f\\v'", "\n\r\t\b\f\v"},
                    StringCase{"Backslash", "'a\\\\b'", "a\\b"},
                    StringCase{"Hex", "'\\x41\\x7e'", "A~"},
                    StringCase{"UnicodeAsUtf8", "'\\u00fc\\u20AC'", "\xC3\xBC\xE2\x82\xAC"},
                    StringCase{"OtherCharacterStandsForItself", "'\\q'", "q"},
                    StringCase{"Utf8PassesThrough", "'\xC3\xBC'", "\xC3\xBC"}),
    [](const auto& info) { return info.param.name; });

struct NumberCase {
  std::string source;
  double value;
};

TEST(Lexer, ReadsNumbers) {
  const NumberCase cases[] = {{"0", 0},  {"42", 42},    {"1.5", 1.5},   {".25", 0.25},
                              {"2.", 2}, {"1e3", 1000}, {"1E-2", 0.01}, {"7e+1", 70}};
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.source);
    const std::vector<Token> tokens = TokensOf(c.source);
    // The count proves the whole source was one number: the dot of "2." or the sign in "7e+1" must
    // not become a token of its own.
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].kind, TokenKind::kNumber);
    EXPECT_DOUBLE_EQ(tokens[0].number, c.value);
  }
}

TEST(Lexer, KeepsGivingTheEndToken) {
  Lexer lexer("x");
  ASSERT_TRUE(lexer.Next().Ok());
  for (int i = 0; i < 2; ++i) {
    // The first pass reaches the end, the second asks again beyond it.
    auto token = lexer.Next();
    ASSERT_TRUE(token.Ok());
    EXPECT_EQ(token.Value().kind, TokenKind::kEnd);
  }
}

TEST(Lexer, ExponentWithoutDigitsIsNotPartOfTheNumber) {
  auto tokens = Tokenize("1e");
  ASSERT_FALSE(tokens.Ok());
  // The position is that of the number's first character, not of the bare exponent.
  EXPECT_EQ(tokens.GetError().message, "malformed number at 1:1");
}

}  // namespace
}  // namespace lumiframe::swf
