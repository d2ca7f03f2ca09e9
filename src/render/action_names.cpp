// Action names: the clip properties and methods scripts name, matched as SWF 5 matches variable,
// property and method names: without regard to ASCII case.
#include "render/action_names.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace lumiframe::render {
namespace {

// Clip properties in the order of their GetProperty / SetProperty index.
constexpr std::array<std::string_view, 22> kClipProperties = {
    "_x",           "_y",           "_xscale",       "_yscale",       "_currentframe",
    "_totalframes", "_alpha",       "_visible",      "_width",        "_height",
    "_rotation",    "_target",      "_framesloaded", "_name",         "_droptarget",
    "_url",         "_highquality", "_focusrect",    "_soundbuftime", "_quality",
    "_xmouse",      "_ymouse"};

// Lookups ignore case and return the first match, so no two entries may differ in case alone.
constexpr std::array<std::pair<std::string_view, ClipMethod>, 8> kClipMethods = {{
    {"play", ClipMethod::kPlay},
    {"stop", ClipMethod::kStop},
    {"gotoAndPlay", ClipMethod::kGotoAndPlay},
    {"gotoAndStop", ClipMethod::kGotoAndStop},
    {"nextFrame", ClipMethod::kNextFrame},
    {"prevFrame", ClipMethod::kPrevFrame},
    {"getBytesLoaded", ClipMethod::kGetBytesLoaded},
    {"getBytesTotal", ClipMethod::kGetBytesTotal},
}};

// Changes only A to Z; other bytes, including those of UTF-8 text, pass through whatever the
// locale.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// Must fold case just as SameName does: a map ordered by it then treats "Score" and "score" as one
// key.
bool NameLess::operator()(std::string_view a, std::string_view b) const {
  return std::ranges::lexicographical_compare(
      a, b, [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

// The result views the table's own literal, not `name`, so it stays valid after the argument is
// gone.
std::optional<std::string_view> FindClipProperty(std::string_view name) {
  const auto found = std::ranges::find_if(
      kClipProperties, [name](std::string_view property) { return SameName(property, name); });
  if (found == kClipProperties.end()) return std::nullopt;
  return *found;
}

std::optional<std::string_view> ClipPropertyAt(double index) {
  // Written as a negated range test so that NaN fails it too. It has to come before the cast,
  // which is undefined for a double that std::size_t can't hold. Fractions are cut off: 6.9 gives
  // entry 6, "_alpha", while -0.5 and 22 give nothing.
  if (!(index >= 0 && index < static_cast<double>(kClipProperties.size()))) return std::nullopt;
  return kClipProperties[static_cast<std::size_t>(index)];
}

std::optional<ClipMethod> FindClipMethod(std::string_view name) {
  for (const auto& [methodName, method] : kClipMethods) {
    if (SameName(methodName, name)) return method;
  }
  return std::nullopt;
}

}  // namespace lumiframe::render
