// Feature plug-ins: where the preloader, navigation panel, sounds and captions join the build.
#pragma once

#include <string>
#include <vector>

#include "builder/builder_state.h"
#include "builder/captions.h"
#include "doc/xml_node.h"

namespace lumiframe::builder {

// Each feature adds nothing yet. The driver and the slide timeline call these at the points
// where the feature's items belong, so a feature arrives by filling in its function.

// Opening frames, in this order after the URL link.
inline void AddPreloader(BuilderState&, const doc::XmlNode& /*root*/) {}
inline void AddNavigationPanel(BuilderState&, const doc::XmlNode& /*root*/) {}
inline void AddBackgroundMusic(BuilderState&, const doc::XmlNode& /*root*/) {}

// A slide's narration: placed in its first frame, stopped by its end scripts and
// removed after its last frame.
inline void StartNarration(BuilderState& state, const doc::XmlNode& /*slide*/) {
  state.slideHasNarration = false;
}
inline void AddNarrationEndScript(const BuilderState&, std::vector<std::string>& /*scripts*/) {}
inline void RemoveNarration(BuilderState&) {}

}  // namespace lumiframe::builder
