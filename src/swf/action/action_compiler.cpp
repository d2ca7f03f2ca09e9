// CompileActionScript: the ActionScript compiler's entry point, script text to SWF 5 actions.
#include "swf/action/action_compiler.h"

#include <string>

#include "swf/action/action_codegen.h"
#include "swf/action/action_parser.h"

namespace lumiframe::swf {

// Parses the text, generates code from the tree if that worked, and turns the error of either
// stage into one warning and an empty result.
std::optional<ActionCode> CompileActionScript(std::string_view source,
                                              const std::function<void(std::string_view)>& warn) {
  auto script = ParseActionScript(source);
  // A parse error is wrapped as a code result, so both stages share the failure path below.
  auto code = script.Ok() ? GenerateActionCode(script.Value())
                          : base::Result<ActionCode>(script.GetError());
  if (code.Ok()) return std::move(code).Value();
  if (warn) warn("cannot compile script: " + code.GetError().message);
  return std::nullopt;
}

}  // namespace lumiframe::swf
