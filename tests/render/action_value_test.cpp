// ActionValue: the SWF 5 rules for printing numbers, reading strings as numbers, converting each
// type, comparing and adding.
#include "render/action_value.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lumiframe::render {
namespace {

using namespace std::string_literals;
using testing::NanSensitiveDoubleEq;

// NaN is unequal even to itself, so rows that expect it need a NaN-aware matcher or a comparison
// of the printed text.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

constexpr UndefinedValue kUndefined;
constexpr NullValue kNull;
// A fixed id, so that a separately built ClipId{2} can be compared with it as the same clip and
// ClipId{3} as another.
constexpr ClipId kClip{2};

// Type and text together, so a failure shows both.
std::string Describe(const ActionValue& value) {
  return std::string(TypeOf(value)) + " " + ToString(value);
}

// Whole numbers print without a point, others with 15 significant digits, in exponent form from
// 1e15 up and below 1e-5.
TEST(ActionValue, NumbersPrintAsPlayersPrintThem) {
  // The rows sit on both sides of the limits: 999999999999999 still prints in full and 1e15 does
  // not, 0.00001 keeps its point and 0.000001 becomes "1e-6", without the padding zero that printf
  // would add. The 16 digits of 1234567890123456 are rounded to 15, and negative zero loses its
  // sign.
  const struct {
    double number;
    std::string_view printed;
  } cases[] = {
      {3, "3"},
      {-7, "-7"},
      {0, "0"},
      {-0.0, "0"},
      {2.5, "2.5"},
      {123.456, "123.456"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789000, "123456789000"},
      {999999999999999, "999999999999999"},
      {1e15, "1e+15"},
      {1234567890123456, "1.23456789012346e+15"},
      {0.00001, "0.00001"},
      {0.000001, "1e-6"},
      {1.5e-7, "1.5e-7"},
      {kInfinity, "Infinity"},
      {-kInfinity, "-Infinity"},
      {kNaN, "NaN"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.printed);
    EXPECT_EQ(ToString(test.number), test.printed);
  }
}

// Blanks are accepted before a number but not after it. Hexadecimal, "inf" and "nan" are refused
// although strtod would read them. Too large a number becomes infinity and too small a one becomes
// 0, neither of them NaN.
TEST(ActionValue, StringsAreNumbersOnlyWhenWhollyNumbers) {
  const struct {
    std::string_view text;
    double number;
  } cases[] = {
      {"12.5", 12.5}, {" \t5", 5},          {"-2.5", -2.5},         {"+3", 3},     {".5", 0.5},
      {"1e3", 1000},  {"1e400", kInfinity}, {"-1e400", -kInfinity}, {"1e-400", 0}, {"5 ", kNaN},
      {"0x10", kNaN}, {"", kNaN},           {"  ", kNaN},           {"-", kNaN},   {"x", kNaN},
      {"inf", kNaN},  {"nan", kNaN},        {"1e", kNaN},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_THAT(StringToNumber(test.text), NanSensitiveDoubleEq(test.number));
  }
}

// Fractions are cut towards zero, then the number wraps modulo 2^32: 4294967297 is 2^32 + 1 and
// gives 1, and 2147483648 is 2^31 and gives the lowest int32. NaN and the infinities give 0. A
// plain cast would be undefined for these out-of-range values.
TEST(ActionValue, ToInt32TruncatesAndWraps) {
  const struct {
    double number;
    std::int32_t integer;
  } cases[] = {
      {7.9, 7}, {-7.9, -7}, {4294967297, 1}, {2147483648, -2147483648},
      {-1, -1}, {kNaN, 0},  {kInfinity, 0},  {-kInfinity, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.number);
    EXPECT_EQ(ToInt32(test.number), test.integer);
  }
}

// A string's truth comes from its number, so "true" is false, being NaN. A clip is the exception:
// its number is NaN as well, yet it is true.
TEST(ActionValue, EachTypeConvertsAsInSwf5) {
  const struct {
    ActionValue value;
    double number;
    std::string_view text;
    bool boolean;
    std::string_view type;
  } cases[] = {
      {kUndefined, 0, "", false, "undefined"},  {kNull, 0, "null", false, "null"},
      {true, 1, "true", true, "boolean"},       {false, 0, "false", false, "boolean"},
      {0.0, 0, "0", false, "number"},           {kNaN, kNaN, "NaN", false, "number"},
      {"1"s, 1, "1", true, "string"},           {"0"s, 0, "0", false, "string"},
      {"true"s, kNaN, "true", false, "string"}, {""s, kNaN, "", false, "string"},
      {kClip, kNaN, "", true, "movieclip"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.value));
    EXPECT_THAT(ToNumber(test.value), NanSensitiveDoubleEq(test.number));
    EXPECT_EQ(ToString(test.value), test.text);
    EXPECT_EQ(ToBoolean(test.value), test.boolean);
    EXPECT_EQ(TypeOf(test.value), test.type);
  }
}

// LessThan's answer: true, false, or nothing for undefined.
std::optional<bool> Less(const ActionValue& a, const ActionValue& b) {
  // LessThan has three answers, so its result can't be read as a plain bool. A result that is
  // neither a bool nor undefined fails the test here and does not pass as nullopt.
  const ActionValue answer = LessThan(a, b);
  if (const auto* flag = std::get_if<bool>(&answer)) return *flag;
  EXPECT_TRUE(std::holds_alternative<UndefinedValue>(answer)) << Describe(answer);
  return std::nullopt;
}

// Two strings compare by bytes, so "2" is not less than "10" because '2' comes after '1'; with a
// number on one side, 2 < 10 holds. Undefined and null equal each other but not 0, although
// undefined counts as 0 when ordered against 1. Any NaN makes the order undefined.
TEST(ActionValue, EqualityAndOrderFollowSwf5) {
  const struct {
    std::string_view name;
    ActionValue a, b;
    bool equal;
    std::optional<bool> less;
  } cases[] = {
      {"NumberAndString", 1.0, "1"s, true, false},
      {"NumberAndStringOfAnotherForm", 1.0, "1.0"s, true, false},
      {"StringsByBytes", "a"s, "A"s, false, false},
      {"StringDigitsByBytes", "2"s, "10"s, false, false},
      {"NumberAndStringAsNumbers", 2.0, "10"s, false, true},
      {"Numbers", 2.0, 10.0, false, true},
      {"UndefinedAndNull", kUndefined, kNull, true, false},
      {"UndefinedAndZero", kUndefined, 0.0, false, false},
      {"NullAndZero", kNull, 0.0, false, false},
      {"UndefinedAndOne", kUndefined, 1.0, false, true},
      {"BooleanAsNumber", true, "1"s, true, false},
      {"NaNEqualsNothing", kNaN, kNaN, false, std::nullopt},
      {"StringThatIsNoNumber", 1.0, "x"s, false, std::nullopt},
      {"SameClip", kClip, ClipId{2}, true, std::nullopt},
      {"OtherClip", kClip, ClipId{3}, false, std::nullopt},
      {"ClipAndNumber", kClip, 2.0, false, std::nullopt},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(LooselyEqual(test.a, test.b), test.equal);
    // Equality has to hold in both directions, so each pair is also tried swapped. Order is
    // checked one way, as swapping would change the answer.
    EXPECT_EQ(LooselyEqual(test.b, test.a), test.equal);
    EXPECT_EQ(Less(test.a, test.b), test.less);
  }
}

// The other operand is turned into its text: null adds "null", while undefined and a clip add
// nothing. Without a string both sides become numbers, so true + 1 is 2.
TEST(ActionValue, AddConcatenatesWhenEitherSideIsAString) {
  const struct {
    ActionValue a, b;
    std::string_view sum;
  } cases[] = {
      {"Slide_"s, 3.0, "string Slide_3"},
      {"5"s, 1.0, "string 51"},
      {1.0, "5"s, "string 15"},
      {kUndefined, "x"s, "string x"},
      {kNull, "x"s, "string nullx"},
      {kUndefined, 1.0, "number 1"},
      {true, 1.0, "number 2"},
      {"5"s, kClip, "string 5"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.sum);
    // The type is part of the comparison, so a number 15 could not pass for the string "15" that 1
    // + "5" must give.
    EXPECT_EQ(Describe(Add(test.a, test.b)), test.sum);
  }
}

// Undefined and null convert to 0 elsewhere but are refused here, so assigning undefined to a
// property such as _x leaves it alone and does not move the clip to 0.
TEST(ActionValue, PropertiesTakeOnlyFiniteNumbers) {
  const struct {
    ActionValue value;
    std::optional<double> number;
  } cases[] = {
      {50.0, 50},
      {"30"s, 30},
      {true, 1},
      {"half"s, std::nullopt},
      {kUndefined, std::nullopt},
      {kNull, std::nullopt},
      {kInfinity, std::nullopt},
      {kNaN, std::nullopt},
      {kClip, std::nullopt},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.value));
    EXPECT_EQ(PropertyNumber(test.value), test.number);
  }
}

}  // namespace
}  // namespace lumiframe::render
