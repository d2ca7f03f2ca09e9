// Feature plug-ins: where the preloader, navigation panel, sounds and captions join the build.
#pragma once

#include <string>
#include <vector>

#include "builder/builder_state.h"
#include "doc/xml_node.h"

namespace lumiframe::builder {

// Each feature adds nothing yet. The driver and the slide timeline call these at the points
// where the feature's items belong, so a feature arrives by filling in its function.

// Opening frames, in this order after the URL link.
inline void AddPreloader(BuilderState&, const doc::XmlNode& /*root*/) {}
inline void AddNavigationPanel(BuilderState&, const doc::XmlNode& /*root*/) {}
inline void AddBackgroundMusic(BuilderState&, const doc::XmlNode& /*root*/) {}

// Caption fonts: made before the slides, released after the save.
inline void PrepareCaptionFonts(BuilderState&, const doc::XmlNode& /*slides*/) {}
inline void ReleaseCaptionFonts(BuilderState&) {}

// A slide's captions and narration: placed in its first frame, stopped by its end scripts and
// removed after its last frame.
inline void PlaceCaptions(BuilderState&, const doc::XmlNode& /*slide*/) {}
inline void StartNarration(BuilderState& state, const doc::XmlNode& /*slide*/) {
  state.slideHasNarration = false;
}
inline void AddNarrationEndScript(const BuilderState&, std::vector<std::string>& /*scripts*/) {}
inline void RemoveCaptionsAndNarration(BuilderState&) {}

}  // namespace lumiframe::builder
