// Action names: the clip properties and methods scripts name, matched as SWF 5 matches variable,
// property and method names: without regard to ASCII case.
#pragma once

#include <optional>
#include <string_view>

namespace lumiframe::render {

bool SameName(std::string_view a, std::string_view b);

// Orders names as SameName matches them, for maps of variables.
struct NameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// A clip property's name as the host knows it ("_alpha" for "_ALPHA"); nothing for a name that
// is not a property.
std::optional<std::string_view> FindClipProperty(std::string_view name);

// The property with the given GetProperty / SetProperty index; nothing outside their range.
std::optional<std::string_view> ClipPropertyAt(double index);

enum class ClipMethod {
  kPlay,
  kStop,
  kGotoAndPlay,
  kGotoAndStop,
  kNextFrame,
  kPrevFrame,
  kGetBytesLoaded,
  kGetBytesTotal,
};

std::optional<ClipMethod> FindClipMethod(std::string_view name);

}  // namespace lumiframe::render
