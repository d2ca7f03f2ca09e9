// The compiler's encoding of each construct, and its answer to scripts it cannot compile.
#include "swf/action/action_compiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile_for_test.h"

namespace lumiframe::swf {
namespace {

// Runs short scripts through the compiler and compares either the exact action records it emits or
// the exact warning it gives. Scripts that compile sit in Encoding tables and are checked as
// readable lines, one per record, so opcode choice, operand order and branch sizes are all pinned.
// Scripts that must be refused sit in BadScript tables and are checked for missing code plus a
// single positioned warning. Both tables feed value-parameterised tests, so covering another
// construct usually means adding a row, while the two plain tests cover an empty script and a call
// made with no place to send warnings.
struct Encoding {
  // Becomes the last part of the test's name, so GoogleTest needs it to be non-empty, unique
  // within its instantiation and free of spaces and punctuation.
  std::string name;
  std::string text;
  // Holds one entry per action record, in byte order. Numbers after With, If and Jump count bytes,
  // not entries, so changing how any record inside a body is encoded changes them too.
  std::vector<std::string> lines;

  // GoogleTest finds this friend by argument-dependent lookup and uses it to show the parameter,
  // so a failing row prints its script instead of a dump of the struct.
  friend void PrintTo(const Encoding& encoding, std::ostream* out) { *out << encoding.text; }
};

class ConstructEncoding : public testing::TestWithParam<Encoding> {};

// Comparing the whole vector makes an extra, missing or reordered record fail, not just a wrong
// one.
TEST_P(ConstructEncoding, DisassemblesTo) {
  EXPECT_EQ(CompileToLines(GetParam().text), GetParam().lines);
}

// Script frames count from 1 and GotoFrame from 0, so 5 is stored as 4. The operand has 16 bits:
// 65536 still fits as 65535, but 65537 does not and is pushed unchanged for GotoFrame2, as are 0,
// which has no zero-based form, and frames known only at run time. A play variant adds a Play
// record after GotoFrame or GotoLabel, whereas GotoFrame2 carries play or stop in its own flags.
// Likewise a literal address goes into GetURL itself, and a computed one goes through the stack to
// GetURL2.
INSTANTIATE_TEST_SUITE_P(
    Timeline, ConstructEncoding,
    testing::Values(
        Encoding{"Play", "play();", {"Play"}},
        Encoding{"FrameNumberIsZeroBased", "gotoAndStop(5);", {"GotoFrame 4"}},
        Encoding{"PlayFromFrame", "gotoAndPlay(5);", {"GotoFrame 4", "Play"}},
        Encoding{"PlayFromLabel", "gotoAndPlay('x');", {"GotoLabel 'x'", "Play"}},
        Encoding{"StopAtLabel", "gotoAndStop(\"x\");", {"GotoLabel 'x'"}},
        Encoding{
            "ComputedFrame", "gotoAndStop(n);", {"Push 'n'", "GetVariable", "GotoFrame2 stop"}},
        Encoding{"ComputedFramePlays",
                 "gotoAndPlay('s'+n);",
                 {"Push 's'", "Push 'n'", "GetVariable", "Add2", "GotoFrame2 play"}},
        Encoding{"FrameZeroIsNoFrameNumber", "gotoAndStop(0);", {"Push 0", "GotoFrame2 stop"}},
        Encoding{"LastFrameNumber", "gotoAndStop(65536);", {"GotoFrame 65535"}},
        Encoding{"FrameBeyond16Bits", "gotoAndStop(65537);", {"Push 65537", "GotoFrame2 stop"}},
        Encoding{"NamesAnyCase", "GOTOANDPLAY('x');Stop();", {"GotoLabel 'x'", "Play", "Stop"}},
        Encoding{"ComputedLink",
                 "getURL(u, '_self');",
                 {"Push 'u'", "GetVariable", "Push '_self'", "GetURL2 0"}},
        Encoding{"LinkWithoutTarget", "getURL('a');", {"GetURL 'a' ''"}},
        Encoding{"ComputedLinkWithoutTarget",
                 "getURL(u);",
                 {"Push 'u'", "GetVariable", "Push ''", "GetURL2 0"}}),
    [](const auto& info) { return info.param.name; });

// Inside a with, play() becomes a method call on the object kept in a register, pushed as argument
// count 0, object, then name. One such call takes 8 + 5 + 9 + 1 + 1 = 24 bytes, so two of them
// give With 48. In the nested case the outer body holds Push 'b' (6), GetVariable (1),
// StoreRegister (4), the inner With header (5) and its 24-byte body, which makes 40. Plain names
// need no register, since the With scope resolves them. Once the body closes, stop() is a single
// Stop action again.
INSTANTIATE_TEST_SUITE_P(
    With, ConstructEncoding,
    testing::Values(Encoding{"TimelineCallsBecomeMethodCalls",
                             "with(c){play();stop();}",
                             {"Push 'c'", "GetVariable", "StoreRegister 0", "With 48", "Push 0",
                              "Push register 0", "Push 'play'", "CallMethod", "Pop", "Push 0",
                              "Push register 0", "Push 'stop'", "CallMethod", "Pop"}},
                    Encoding{"NamesResolveThroughTheScope",
                             "with(c) x = y;",
                             {"Push 'c'", "GetVariable", "StoreRegister 0", "With 14", "Push 'x'",
                              "Push 'y'", "GetVariable", "SetVariable"}},
                    Encoding{"NestedWithUsesTheNextRegister",
                             "with(a)with(b)play();",
                             {"Push 'a'", "GetVariable", "StoreRegister 0", "With 40", "Push 'b'",
                              "GetVariable", "StoreRegister 1", "With 24", "Push 0",
                              "Push register 1", "Push 'play'", "CallMethod", "Pop"}},
                    Encoding{"TimelineCallAfterWithIsBareAgain",
                             "with(a){}stop();",
                             {"Push 'a'", "GetVariable", "StoreRegister 0", "With 0", "Stop"}}),
    [](const auto& info) { return info.param.name; });

// Only Less2 exists for ordering here, so the other comparisons are built from it: a > b is pushed
// as b, a and tested as b < a, a <= b is the negation of that, and a >= b is the negation of a <
// b. Swapping the operands also swaps the order in which they are evaluated. Negating a variable
// subtracts it from 0, while a negative literal is folded into the constant. Call arguments are
// pushed last first, followed by their count, so f(1, 'b') pushes 'b', 1, then 2. A value nobody
// uses is popped to keep the stack level.
INSTANTIATE_TEST_SUITE_P(
    Expressions, ConstructEncoding,
    testing::Values(
        Encoding{"Greater",
                 "x = a > b;",
                 {"Push 'x'", "Push 'b'", "GetVariable", "Push 'a'", "GetVariable", "Less2",
                  "SetVariable"}},
        Encoding{"LessOrEqual",
                 "x = a <= b;",
                 {"Push 'x'", "Push 'b'", "GetVariable", "Push 'a'", "GetVariable", "Less2", "Not",
                  "SetVariable"}},
        Encoding{"GreaterOrEqual",
                 "x = a >= b;",
                 {"Push 'x'", "Push 'a'", "GetVariable", "Push 'b'", "GetVariable", "Less2", "Not",
                  "SetVariable"}},
        Encoding{
            "NotEqual",
            "x = a != 'b';",
            {"Push 'x'", "Push 'a'", "GetVariable", "Push 'b'", "Equals2", "Not", "SetVariable"}},
        Encoding{"PrecedenceAndParentheses",
                 "x = 1 + 2 * (3 - 4) / 5;",
                 {"Push 'x'", "Push 1", "Push 2", "Push 3", "Push 4", "Subtract", "Multiply",
                  "Push 5", "Divide", "Add2", "SetVariable"}},
        Encoding{"NegativeLiteral", "x = -1.5;", {"Push 'x'", "Push double -1.5", "SetVariable"}},
        Encoding{"Negation",
                 "x = -y;",
                 {"Push 'x'", "Push 0", "Push 'y'", "GetVariable", "Subtract", "SetVariable"}},
        Encoding{
            "LogicalNot", "x = !y;", {"Push 'x'", "Push 'y'", "GetVariable", "Not", "SetVariable"}},
        Encoding{"WholeNumbersAreIntegers", "x = 1e3;", {"Push 'x'", "Push 1000", "SetVariable"}},
        Encoding{"Beyond32BitsIsDouble",
                 "x = 2147483648;",
                 {"Push 'x'", "Push double 2147483648", "SetVariable"}},
        Encoding{"Literals",
                 "x = null; y = undefined; z = true;",
                 {"Push 'x'", "Push null", "SetVariable", "Push 'y'", "Push undefined",
                  "SetVariable", "Push 'z'", "Push true", "SetVariable"}},
        Encoding{"EvalOfLiteral",
                 "x = eval('a.b');",
                 {"Push 'x'", "Push 'a.b'", "GetVariable", "SetVariable"}},
        Encoding{"ValueStatementsArePopped",
                 "eval(a); int(2); a;",
                 {"Push 'a'", "GetVariable", "GetVariable", "Pop", "Push 2", "ToInteger", "Pop",
                  "Push 'a'", "GetVariable", "Pop"}},
        Encoding{"OtherFunctionsAreCalledByName",
                 "f(1, 'b');",
                 {"Push 'b'", "Push 1", "Push 2", "Push 'f'", "CallFunction", "Pop"}},
        Encoding{"MethodArgumentsLastFirst",
                 "x = o.m(1, 2);",
                 {"Push 'x'", "Push 2", "Push 1", "Push 2", "Push 'o'", "GetVariable", "Push 'm'",
                  "CallMethod", "SetVariable"}}),
    [](const auto& info) { return info.param.name; });

// The condition is inverted so that If skips the first branch. Push 'b' takes 6 bytes, Push 1
// takes 8 and SetVariable 1, making 15; the Jump that ends the branch adds 5, hence If +20, and
// the else body of equal size gives Jump +15. With both branches empty the Jump is still written,
// so If +5 steps over it and Jump +0 goes to the next byte. The remaining rows show that a line
// break or a closing brace can stand in for a semicolon and that comments leave no trace.
INSTANTIATE_TEST_SUITE_P(
    Statements, ConstructEncoding,
    testing::Values(
        Encoding{"IfElse",
                 "if (a) b = 1; else b = 2;",
                 {"Push 'a'", "GetVariable", "Not", "If +20", "Push 'b'", "Push 1", "SetVariable",
                  "Jump +15", "Push 'b'", "Push 2", "SetVariable"}},
        Encoding{"EmptyBranches",
                 "if (a) {} else ;",
                 {"Push 'a'", "GetVariable", "Not", "If +5", "Jump +0"}},
        Encoding{"SemicolonsMayEndAtLineBreaks", "stop()\nplay()", {"Stop", "Play"}},
        Encoding{"SemicolonMayEndBeforeBrace", "{stop()}", {"Stop"}},
        Encoding{"CommentsAreSkipped", "// a\nstop(); /* b\n c */ play();", {"Stop", "Play"}}),
    [](const auto& info) { return info.param.name; });

// A script of only blanks and comments is a success with no bytes, which callers must be able to
// tell from a failure, where the code is absent. The ASSERT also guards the dereference after it.
TEST(CompileActionScript, EmptyScriptGivesEmptyCode) {
  const CompileOutcome outcome = CompileCollectingWarnings(" \n// nothing\n");
  ASSERT_TRUE(outcome.code.has_value());
  EXPECT_TRUE(outcome.code->bytes.empty());
  EXPECT_TRUE(outcome.warnings.empty());
}

struct BadScript {
  std::string name;
  std::string text;
  // The full text is compared, including the line and column at the end, so rewording a message in
  // the compiler means updating its row here.
  std::string warning;

  friend void PrintTo(const BadScript& script, std::ostream* out) { *out << script.text; }
};

class BadScriptTest : public testing::TestWithParam<BadScript> {};

// Compilation is all or nothing: after an error no code is returned, even when earlier statements
// were valid, as in the row where stop(); comes before an unknown character. Comparing with a
// one-element vector also rules out follow-on warnings from the same mistake.
TEST_P(BadScriptTest, GivesNoCodeAndOneWarning) {
  const CompileOutcome outcome = CompileCollectingWarnings(GetParam().text);
  EXPECT_FALSE(outcome.code.has_value());
  EXPECT_EQ(outcome.warnings, std::vector<std::string>{GetParam().warning});
}

// Positions are line:column, both counted from 1. A missing token is reported where the next token
// stands, or just past the end of the text: gotoAndStop('x' has 15 characters, so the missing
// parenthesis is at 1:16. An unterminated string or comment is reported where it opens, not where
// the text runs out, while a bad escape points at its backslash, which is column 7 in x = 'a\x4'.
// The doubled backslashes belong to the C++ literals; the script sees one.
INSTANTIATE_TEST_SUITE_P(
    Malformed, BadScriptTest,
    testing::Values(
        BadScript{"UnclosedCall", "gotoAndStop('x'", "cannot compile script: expected ')' at 1:16"},
        BadScript{"PositionOnLaterLine", "a = 1;\nb = (2;",
                  "cannot compile script: expected ')' at 2:7"},
        BadScript{"MissingValue", "x = ;", "cannot compile script: unexpected ';' at 1:5"},
        BadScript{"MissingSemicolon", "a = 1 b = 2;", "cannot compile script: expected ';' at 1:7"},
        BadScript{"ElseWithoutIf", "else stop();",
                  "cannot compile script: unexpected 'else' at 1:1"},
        BadScript{"UnclosedBlock", "if (a) { stop();",
                  "cannot compile script: expected '}' at 1:17"},
        BadScript{"AssignToCall", "f() = 1;",
                  "cannot compile script: cannot assign to this expression at 1:5"},
        BadScript{"AssignmentInExpression", "a = b = 1;",
                  "cannot compile script: expected ';' at 1:7"},
        BadScript{"UnknownCharacter", "x = #;",
                  "cannot compile script: unexpected character at 1:5"},
        BadScript{"UnknownCharacterAfterStatement", "stop(); #",
                  "cannot compile script: unexpected character at 1:9"},
        BadScript{"UnterminatedString", "x = 'abc;",
                  "cannot compile script: unterminated string at 1:5"},
        BadScript{"LineBreakInString", "x = 'a\nb';",
                  "cannot compile script: unterminated string at 1:5"},
        BadScript{"UnterminatedComment", "stop(); /* no end",
                  "cannot compile script: unterminated comment at 1:9"},
        BadScript{"MalformedEscape", "x = 'a\\x4';",
                  "cannot compile script: malformed escape at 1:7"},
        BadScript{"NulInString", "x = 'a\\x00';",
                  "cannot compile script: NUL character in string at 1:7"},
        BadScript{"NumberOutOfRange", "x = 1e999;",
                  "cannot compile script: number out of range at 1:5"},
        BadScript{"MalformedNumber", "x = 12ab;", "cannot compile script: malformed number at 1:5"},
        BadScript{"UnsupportedStatement", "for (;;) {}",
                  "cannot compile script: unsupported keyword 'for' at 1:1"},
        BadScript{"NameAfterDotMissing", "x = _root.;",
                  "cannot compile script: expected a name after '.' at 1:11"}),
    [](const auto& info) { return info.param.name; });

// These scripts are well formed as syntax but have no encoding. The position is the start of the
// offending call or statement, so x = stop() gives column 5. Each with occupies a register while
// its body is compiled, and registers 0 to 3 serve four levels; the fifth with is refused at
// column 4 * 7 + 1 = 29, since each with(a) is 7 characters long.
INSTANTIATE_TEST_SUITE_P(
    Unencodable, BadScriptTest,
    testing::Values(BadScript{"StopTakesNoArguments", "stop(1);",
                              "cannot compile script: 'stop' takes no arguments at 1:1"},
                    BadScript{"GotoTakesOneArgument", "gotoAndPlay('a', 2);",
                              "cannot compile script: 'gotoAndPlay' takes 1 argument at 1:1"},
                    BadScript{"GetUrlTakesOneOrTwo", "getURL();",
                              "cannot compile script: 'getURL' takes 1 or 2 arguments at 1:1"},
                    BadScript{"TimelineCallHasNoValue", "x = stop();",
                              "cannot compile script: 'stop' gives no value at 1:5"},
                    BadScript{"CallOfACall", "f()();",
                              "cannot compile script: cannot call this expression at 1:1"},
                    BadScript{"WithNestedBeyondRegisters",
                              "with(a)with(b)with(c)with(d)with(e)stop();",
                              "cannot compile script: 'with' nested too deeply at 1:29"}),
    [](const auto& info) { return info.param.name; });

// The warning sink is optional. An error found without one must still end in an empty result
// rather than a write through the null pointer.
TEST(CompileActionScript, WithoutWarningSinkFailsQuietly) {
  EXPECT_FALSE(CompileActionScript("x = (", nullptr).has_value());
}

}  // namespace
}  // namespace lumiframe::swf
