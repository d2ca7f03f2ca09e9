// BuilderState: everything one build reads and writes while it lays down the movie.
#include "builder/builder_state.h"

#include "swf/action/action_compiler.h"

namespace lumiframe::builder {

void BuilderState::AddScript(std::string_view script) {
  auto code = CompileScript(script);
  if (code) movie.AddAction(std::move(*code));
}

std::optional<swf::ActionCode> BuilderState::CompileScript(std::string_view script) const {
  return swf::CompileActionScript(script, [this](std::string_view m) { sinks.Warn(m); });
}

void BuilderState::CloseFrame() {
  if (MovieIsFull()) return;
  movie.NextFrame();
  ++framesClosed;
}

}  // namespace lumiframe::builder
