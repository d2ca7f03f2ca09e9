// ActionValue: what frame scripts compute with, and the SWF 5 rules that convert and compare it.
#include "render/action_value.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace lumiframe::render {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A positive finite number rounded to 15 significant digits: d.ddd × 10^exponent, without
// trailing zeros.
struct SignificantDigits {
  // The decimal point belongs after the first digit: 1234.5 is "12345" with exponent 3.
  std::string digits;
  int exponent = 0;
};

SignificantDigits RoundToSignificantDigits(double number) {
  std::array<char, 32> buffer{};
  const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                     std::chars_format::scientific, 14);
  const std::string_view text(buffer.data(), printed.ptr);  // d.dddddddddddddde±xx
  const std::size_t e = text.find('e');
  SignificantDigits result;
  result.digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  const std::size_t exponentStart = e + (text[e + 1] == '+' ? 2 : 1);  // from_chars takes no '+'
  std::from_chars(text.data() + exponentStart, text.data() + text.size(), result.exponent);
  return result;
}

// The early returns leave only positive finite numbers for the digit code below. Negative zero
// compares equal to 0 and so prints without a sign.
std::string NumberToString(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  if (number == 0) return "0";
  if (number < 0) return "-" + NumberToString(-number);
  // Below 1e15 a whole number has at most 15 digits, so it needs no rounding and fits the integer
  // type.
  if (number < 1e15 && IsWhole(number)) return std::to_string(static_cast<std::int64_t>(number));
  const auto [digits, exponent] = RoundToSignificantDigits(number);
  // Plain notation covers exponents -5 to 14: 0.00001 stays "0.00001", while 0.000001 becomes
  // "1e-6" and 1e15 becomes "1e+15".
  if (exponent >= 15 || exponent < -5) {
    const std::string mantissa =
        digits.size() > 1 ? digits.substr(0, 1) + "." + digits.substr(1) : digits;
    return mantissa + (exponent > 0 ? "e+" : "e-") + std::to_string(std::abs(exponent));
  }
  if (exponent < 0) {
    // 0.00123 has digits "123" and exponent -3, so two zeros go between the point and the digits.
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  const auto integerDigits = static_cast<std::size_t>(exponent + 1);
  // Whole numbers have already returned, so this is reached when rounding produces one:
  // 99.99999999999999 becomes "1" with exponent 2 and is padded to "100".
  if (digits.size() <= integerDigits) {
    return digits + std::string(integerDigits - digits.size(), '0');
  }
  return digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

}  // namespace

bool IsNullish(const ActionValue& value) {
  return std::holds_alternative<UndefinedValue>(value) || std::holds_alternative<NullValue>(value);
}

// The finite test is needed because infinity equals its own truncation.
bool IsWhole(double number) { return std::isfinite(number) && number == std::trunc(number); }

// Leading white space is skipped but trailing white space is not: " 12" gives 12 and "12 " gives
// NaN, as does empty or blank text.
double StringToNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
  if (start == std::string_view::npos) return kNaN;
  text.remove_prefix(start);
  // The sign is taken off here because from_chars accepts no '+', and is put back on return. A
  // second sign, as in "+-5", fails the digit test below.
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  // from_chars would also take "inf" and "nan", which players do not.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) {
    return kNaN;
  }
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text has to be a number: "12px" stops at the 'p' and gives NaN, and a lone "." stops
  // before the end too.
  if (stop != end) return kNaN;
  if (error == std::errc::result_out_of_range) {
    // from_chars reports overflow and underflow with the same error and leaves `value` alone, so
    // the exponent's sign decides: "1e-400" gives 0 and "1e400" infinity.
    const std::size_t exponent = text.find_first_of("eE");
    const bool tiny =
        exponent != std::string_view::npos && text.substr(exponent + 1).starts_with('-');
    value = tiny ? 0 : std::numeric_limits<double>::infinity();
  } else if (error != std::errc()) {
    return kNaN;
  }
  return negative ? -value : value;
}

// Wraps modulo 2^32 instead of clamping: 4294967295 gives -1. NaN and the infinities give 0.
std::int32_t ToInt32(double number) {
  if (!std::isfinite(number)) return 0;
  constexpr double kTwoTo32 = 4294967296.0;
  double wrapped = std::fmod(std::trunc(number), kTwoTo32);
  // fmod keeps the sign of its first operand, and a negative double can't be cast to an unsigned
  // type. -1.5 truncates to -1, moves up to 4294967295 and comes out as -1.
  if (wrapped < 0) wrapped += kTwoTo32;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped));
}

double ToNumber(const ActionValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
  if (const auto* text = std::get_if<std::string>(&value)) return StringToNumber(*text);
  if (std::holds_alternative<ClipId>(value)) return kNaN;
  // What is left is undefined and null, which both count as 0.
  return 0;
}

std::string ToString(const ActionValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<double>(&value)) return NumberToString(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (std::holds_alternative<NullValue>(value)) return "null";
  // Undefined and clips both become empty text.
  return "";
}

bool ToBoolean(const ActionValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  if (std::holds_alternative<ClipId>(value)) return true;
  if (IsNullish(value)) return false;
  // Text is judged by its number, not its length: "1" is true, but "0", "true" and "abc" are
  // false.
  const double number = ToNumber(value);
  return !std::isnan(number) && number != 0;
}

std::string_view TypeOf(const ActionValue& value) {
  constexpr std::array<std::string_view, 6> kNames = {"undefined", "null",   "boolean",
                                                      "number",    "string", "movieclip"};
  // Checks the count only. The names must also stay in the order of ActionValue's alternatives,
  // since index() picks the name.
  static_assert(std::variant_size_v<ActionValue> == kNames.size(), "one name per alternative");
  return kNames[value.index()];
}

bool LooselyEqual(const ActionValue& a, const ActionValue& b) {
  // Settled before any conversion, because ToNumber would turn undefined into 0 and make it equal
  // to 0 and false.
  if (IsNullish(a) || IsNullish(b)) return IsNullish(a) && IsNullish(b);
  // A boolean is compared again as a number, so true equals "1". Each such call removes one
  // boolean, so the recursion ends after two at most.
  if (const auto* flag = std::get_if<bool>(&a)) return LooselyEqual(*flag ? 1.0 : 0.0, b);
  if (const auto* flag = std::get_if<bool>(&b)) return LooselyEqual(a, *flag ? 1.0 : 0.0);
  const bool aIsText = std::holds_alternative<std::string>(a);
  const bool bIsText = std::holds_alternative<std::string>(b);
  // Two texts must match exactly, including case: "1" and "1.0" differ, though the number 1 equals
  // both.
  if (aIsText && bIsText) return std::get<std::string>(a) == std::get<std::string>(b);
  const bool aIsClip = std::holds_alternative<ClipId>(a);
  const bool bIsClip = std::holds_alternative<ClipId>(b);
  if (aIsClip || bIsClip) return aIsClip && bIsClip && std::get<ClipId>(a) == std::get<ClipId>(b);
  // NaN equals nothing, itself included, so text that is no number never equals a number.
  return ToNumber(a) == ToNumber(b);
}

// Two texts compare character by character, so "10" is less than "9"; if either side is not text,
// both compare as numbers. With NaN on either side the answer is undefined, not false.
ActionValue LessThan(const ActionValue& a, const ActionValue& b) {
  const auto* aText = std::get_if<std::string>(&a);
  const auto* bText = std::get_if<std::string>(&b);
  if (aText && bText) return *aText < *bText;
  const double x = ToNumber(a);
  const double y = ToNumber(b);
  if (std::isnan(x) || std::isnan(y)) return UndefinedValue{};
  return x < y;
}

// One text operand is enough to join: 1 and "2" give "12", while true and 1 give 2.
ActionValue Add(const ActionValue& a, const ActionValue& b) {
  if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b)) {
    return ToString(a) + ToString(b);
  }
  return ToNumber(a) + ToNumber(b);
}

std::optional<double> PropertyNumber(const ActionValue& value) {
  // Must precede ToNumber, which would turn a missing value into a valid 0.
  if (IsNullish(value)) return std::nullopt;
  const double number = ToNumber(value);
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

}  // namespace lumiframe::render
