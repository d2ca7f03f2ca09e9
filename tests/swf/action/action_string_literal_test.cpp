// QuoteActionScriptString: the literal compiles and stands for the text it was made from.
#include "swf/action/action_string_literal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile_for_test.h"

namespace lumiframe::swf {
namespace {

// The text a literal stands for, read back through the compiler.
std::string CompiledText(const std::string& literal) {
  // With two literal arguments the call becomes a single GetURL record, whose line shows the
  // decoded text.
  const std::vector<std::string> lines = CompileToLines("getURL(" + literal + ",'');");
  // A literal that closed early could let the rest compile as further statements; the marker then
  // makes the comparison fail with the line count.
  if (lines.size() != 1) return "<not one GetURL: " + std::to_string(lines.size()) + " lines>";
  const std::string prefix = "GetURL '";
  const std::string suffix = "' ''";
  // Cuts by length from both ends instead of searching for quotes, so quotes in the text do no
  // harm: for it's, the 16-character line minus 8 and 4 leaves 4.
  return lines[0].substr(prefix.size(), lines[0].size() - prefix.size() - suffix.size());
}

struct QuoteCase {
  std::string name;
  std::string text;
  std::string literal;

  friend void PrintTo(const QuoteCase& value, std::ostream* out) { *out << value.name; }
};

class Quote : public testing::TestWithParam<QuoteCase> {};

TEST_P(Quote, GivesTheLiteral) {
  EXPECT_EQ(QuoteActionScriptString(GetParam().text), GetParam().literal);
}

TEST_P(Quote, LiteralCompilesBackToTheText) {
  std::string expected = GetParam().text;
  // Quoting drops NUL bytes, so the text that comes back lacks them too.
  std::erase(expected, '\0');
  EXPECT_EQ(CompiledText(QuoteActionScriptString(GetParam().text)), expected);
}

// The NUL case passes its length, since a plain C string would end after the a. A trailing
// backslash must be doubled, or it would escape the closing quote.
INSTANTIATE_TEST_SUITE_P(
    Texts, Quote,
    testing::Values(QuoteCase{"Empty", "", "''"},
                    QuoteCase{"Url", "http://example.com/a?b=1&c=2#d",
                              "'http://example.com/a?b=1&c=2#d'"},
                    QuoteCase{"Apostrophe", "it's", "'it\\'s'"},
                    QuoteCase{"QuotationMarks", "say \"hi\"", "'say \\\"hi\\\"'"},
                    QuoteCase{"Backslashes", "C:\\dir\\", "'C:\\\\dir\\\\'"},
                    QuoteCase{"LineBreaks", "a\nb\r\nc", "'a\\nb\\r\\nc'"},
                    QuoteCase{"Tab", "a\tb", "'a\\tb'"},
                    QuoteCase{"ControlCharacters", "\x01x\x1f\x7f", "'\\x01x\\x1F\\x7F'"},
                    QuoteCase{"Utf8", "gr\xC3\xBC\xC3\x9F dich", "'gr\xC3\xBC\xC3\x9F dich'"},
                    QuoteCase{"ScriptInjection", "');stop();//", "'\\');stop();//'"},
                    QuoteCase{"NulIsLeftOut", std::string("a\0b", 3), "'ab'"}),
    [](const auto& info) { return info.param.name; });

TEST(QuoteActionScriptString, KeepsEveryByteButNul) {
  std::string text;
  // Bytes from 0x80 up appear here in sequences that are not valid UTF-8, so they must pass
  // through unchanged. The counter is an int because a char could not reach 256.
  for (int byte = 1; byte < 256; ++byte) text += static_cast<char>(byte);
  EXPECT_EQ(CompiledText(QuoteActionScriptString(text)), text);
}

}  // namespace
}  // namespace lumiframe::swf
