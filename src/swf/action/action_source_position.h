// SourcePosition: where in a script text something was found, and the error that names it.
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

namespace lumiframe::swf {

// 1-based line and column; columns count bytes.
struct SourcePosition {
  int line = 1;
  int column = 1;

  friend bool operator==(const SourcePosition&, const SourcePosition&) = default;
};

// An error of the script text: "expected ')' at 1:17".
inline base::Error ScriptError(std::string_view what, SourcePosition where) {
  return base::MakeError(
      base::ErrorKind::kInvalidInput,
      std::string(what) + " at " + std::to_string(where.line) + ":" + std::to_string(where.column));
}

}  // namespace lumiframe::swf
