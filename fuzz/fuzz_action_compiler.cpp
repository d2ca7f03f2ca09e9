// Fuzz target: the ActionScript compiler gives code or exactly one warning, and never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "swf/action/action_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  int warnings = 0;
  const auto code =
      lumiframe::swf::CompileActionScript(source, [&](std::string_view) { ++warnings; });
  if (code.has_value() == (warnings == 1)) __builtin_trap();
  return 0;
}
