// CompileActionScript: the ActionScript compiler's entry point, script text to SWF 5 actions.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "swf/action/action_code.h"

namespace lumiframe::swf {

// Compiles one script for a SWF 5 movie (see action_parser.h for the language taken and
// action_codegen.h for its encoding). A script that cannot be compiled gives no code and one
// call of warn with a line such as "cannot compile script: expected ')' at 1:17"; any input,
// however malformed or deeply nested, gives that and nothing worse.
std::optional<ActionCode> CompileActionScript(std::string_view source,
                                              const std::function<void(std::string_view)>& warn);

}  // namespace lumiframe::swf
