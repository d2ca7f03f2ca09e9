// The compiler's limits: nesting that would exhaust the stack, and fields too small for the code.
#include <gtest/gtest.h>

#include <string>

#include "compile_for_test.h"
#include "swf/action/action_parser.h"

namespace lumiframe::swf {
namespace {

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

struct DeepScript {
  std::string name;
  std::string text;

  friend void PrintTo(const DeepScript& value, std::ostream* out) { *out << value.name; }
};

class TooDeep : public testing::TestWithParam<DeepScript> {};

// Each of these would nest 100000 levels deep in a tree; it must end in a warning.
TEST_P(TooDeep, GivesOneWarningInsteadOfOverflowingTheStack) {
  const CompileOutcome outcome = CompileCollectingWarnings(GetParam().text);
  EXPECT_FALSE(outcome.code.has_value());
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_NE(outcome.warnings[0].find("script nested too deeply"), std::string::npos)
      << outcome.warnings[0];
}

constexpr int kHostileDepth = 100000;

INSTANTIATE_TEST_SUITE_P(
    Hostile, TooDeep,
    testing::Values(DeepScript{"Parentheses", "x = " + Repeat("(", kHostileDepth) + "1;"},
                    DeepScript{"Blocks", Repeat("{", kHostileDepth)},
                    DeepScript{"IfChain", Repeat("if(a)", kHostileDepth) + "stop();"},
                    DeepScript{"ElseIfChain",
                               "if(a)stop();" + Repeat("else if(a)stop();", kHostileDepth)},
                    DeepScript{"OperatorChain", "x = 1" + Repeat("+1", kHostileDepth) + ";"},
                    DeepScript{"UnaryChain", "x = " + Repeat("!", kHostileDepth) + "1;"},
                    DeepScript{"MemberChain", "x = a" + Repeat(".b", kHostileDepth) + ";"},
                    DeepScript{"CallChain", "f" + Repeat("()", kHostileDepth) + ";"}),
    [](const auto& info) { return info.param.name; });

TEST(NestingLimit, LeavesRoomForRealScripts) {
  const int depth = kMaxScriptNesting / 8;  // several levels of the grammar per parenthesis
  const std::string script = "x = " + Repeat("(", depth) + "1" + Repeat(")", depth) + ";";
  EXPECT_EQ(CompileToLines(script),
            (std::vector<std::string>{"Push 'x'", "Push 1", "SetVariable"}));
}

// "s='…';" compiles to 12 bytes more than the string holds: Push 's' (6), the string's Push
// (its length + 5) and SetVariable (1).
std::string AssignmentOfBytes(std::size_t bytes) {
  return "s='" + std::string(bytes - 12, 'a') + "';";
}

struct FieldLimit {
  std::string name;
  std::string fits;
  std::string tooLong;
  std::string warning;

  friend void PrintTo(const FieldLimit& value, std::ostream* out) { *out << value.name; }
};

class SixteenBitField : public testing::TestWithParam<FieldLimit> {};

TEST_P(SixteenBitField, HoldsTheLargestCodeAndRefusesOneByteMore) {
  EXPECT_FALSE(CompileToLines(GetParam().fits).empty());
  const CompileOutcome outcome = CompileCollectingWarnings(GetParam().tooLong);
  EXPECT_FALSE(outcome.code.has_value());
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_EQ(outcome.warnings[0], "cannot compile script: " + GetParam().warning);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SixteenBitField,
    testing::Values(
        FieldLimit{"IfBranch", "if(c){" + AssignmentOfBytes(32767) + "}",
                   "if(c){" + AssignmentOfBytes(32768) + "}", "'if' branch too long at 1:1"},
        // The then-branch ends with the 5-byte Jump over the else-branch.
        FieldLimit{"IfBranchBeforeElse", "if(c){" + AssignmentOfBytes(32762) + "}else{}",
                   "if(c){" + AssignmentOfBytes(32763) + "}else{}", "'if' branch too long at 1:1"},
        FieldLimit{"ElseBranch", "if(c){}else{" + AssignmentOfBytes(32767) + "}",
                   "if(c){}else{" + AssignmentOfBytes(32768) + "}", "'if' branch too long at 1:1"},
        FieldLimit{"WithBody", "with(c){" + AssignmentOfBytes(65535) + "}",
                   "with(c){" + AssignmentOfBytes(65536) + "}", "'with' body too long at 1:1"},
        // A Push of one string holds the type byte, the string and its NUL in 65535 bytes.
        FieldLimit{"String", "x='" + std::string(65533, 'a') + "';",
                   "x='" + std::string(65534, 'a') + "';", "string too long at 1:3"},
        FieldLimit{"Label", "gotoAndStop('" + std::string(65534, 'a') + "');",
                   "gotoAndStop('" + std::string(65535, 'a') + "');",
                   "frame label too long at 1:1"},
        FieldLimit{"Link", "getURL('" + std::string(65533, 'a') + "', '');",
                   "getURL('" + std::string(65534, 'a') + "', '');", "URL too long at 1:1"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumiframe::swf
