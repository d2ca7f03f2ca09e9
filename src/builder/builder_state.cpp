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

// Takes the transition's items off before the jump back: players build the first slide's frame
// on top of what stays, and Ruffle keeps a clip where that frame places the first picture at the
// same depth. The frame with the jump is never drawn, so nothing shows the removal.
void BuilderState::AddEnding() {
  if (loop) {
    for (const swf::DisplayItem& item : transitionItems) movie.Remove(item);
    transitionItems.clear();
    AddScript("_root.gotoAndPlay('Slide_1');");
  } else {
    AddScript("_root.stop();");
  }
  endingInOpenFrame = true;
}

void BuilderState::CloseFrame() {
  if (MovieIsFull()) return;
  const bool lastRoom = framesClosed == kMaxMovieFrames - 1;
  if (lastRoom && currentSlide > 0 && !endingInOpenFrame) AddEnding();
  movie.NextFrame();
  ++framesClosed;
  endingInOpenFrame = false;
}

}  // namespace lumiframe::builder
