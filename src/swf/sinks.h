// Sinks: where the library reports warnings and errors; set by the caller, never global.
#pragma once

#include <functional>
#include <string_view>

namespace lumiframe::swf {

struct Sinks {
  std::function<void(std::string_view)> warning;
  std::function<void(std::string_view)> error;

  void Warn(std::string_view message) const {
    if (warning) warning(message);
  }
  void Error(std::string_view message) const {
    if (error) error(message);
  }
};

}  // namespace lumiframe::swf
