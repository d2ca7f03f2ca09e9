// ActionMachine: runs the frame scripts our compiler writes (a subset of SWF 5 actions) against
// a playing movie.
#pragma once

#include <memory>

#include "render/script_host.h"
#include "swf/action/action_code.h"

namespace lumiframe::render {

// Keeps the scripts' variables (per clip, like the player) between runs. Actions that only matter
// to a viewer with a mouse or a browser (links, trace output, the context menu) do nothing. A
// script that breaks (a truncated record, an unknown action, a runaway loop) stops where it broke
// and leaves the movie as that point left it.
class ActionMachine {
 public:
  explicit ActionMachine(ScriptHost& host);
  ~ActionMachine();

  // Runs the code with `clip` as its timeline (what `this`, stop() and play() address).
  void Run(const swf::ActionCode& code, ClipId clip);

 private:
  // The variables of every clip; defined in the .cpp, so that this header needs no value type.
  struct Variables;

  ScriptHost& host_;
  std::unique_ptr<Variables> variables_;
};

}  // namespace lumiframe::render
