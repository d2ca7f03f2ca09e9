// ActionValue: what frame scripts compute with, and the SWF 5 rules that convert and compare it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "render/script_host.h"

namespace lumiframe::render {

struct UndefinedValue {};
struct NullValue {};

// A movie clip value is the clip itself; the other objects of the language never occur in the
// scripts our compiler writes.
using ActionValue = std::variant<UndefinedValue, NullValue, bool, double, std::string, ClipId>;

bool IsNullish(const ActionValue& value);
bool IsWhole(double number);

// A string is a number only when all of it (after leading white space) is one: an optional sign,
// digits with an optional point, an optional exponent. Anything else, "" included, is NaN; SWF 5
// knows no hexadecimal here.
double StringToNumber(std::string_view text);

// ECMAScript's ToInt32: truncated, then wrapped into 32 bits; NaN and infinities give 0.
std::int32_t ToInt32(double number);

// SWF 5 reads undefined and null as 0 (later versions as NaN); a clip is NaN.
double ToNumber(const ActionValue& value);

// SWF 5 writes undefined as "" (later versions as "undefined"). Numbers print as players print
// them: whole numbers without a point, others with at most 15 significant digits, in exponent
// form ("1e+15", "1.5e-7") from 1e15 up and below 1e-5. A clip would print as its target path,
// which the host does not give; it prints as "".
std::string ToString(const ActionValue& value);

// SWF 5 reads a string as true only when it is a number other than 0 ("true" is false).
bool ToBoolean(const ActionValue& value);

// What typeof answers: "undefined", "null", "boolean", "number", "string" or "movieclip".
std::string_view TypeOf(const ActionValue& value);

// The == of SWF 5 (Equals2): undefined equals null, a boolean compares as 0 or 1, a number and
// a string compare as numbers, a clip equals only itself, NaN equals nothing.
bool LooselyEqual(const ActionValue& a, const ActionValue& b);

// The < of SWF 5 (Less2): two strings compare by bytes, anything else as numbers, and a NaN
// makes the answer undefined (so that neither a < b nor a >= b holds).
ActionValue LessThan(const ActionValue& a, const ActionValue& b);

// The + of SWF 5 (Add2): concatenation when either side is a string, addition otherwise.
ActionValue Add(const ActionValue& a, const ActionValue& b);

// A number a clip property accepts: undefined, null, NaN and infinities leave it unchanged.
std::optional<double> PropertyNumber(const ActionValue& value);

}  // namespace lumiframe::render
