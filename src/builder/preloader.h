// Preloader: two opening frames that show a loading bar and loop until the whole movie arrived.
#pragma once

#include "builder/builder_state.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

inline constexpr int kLoadingBarDepth = 9000;
inline constexpr int kLoadingFrameDepth = 9001;

// When the root has a "Preloader" child: places the bar "bar_mc" and its frame "board_mc",
// centred in the picture area and drawn in the element's "Color" (black unless "#RRGGBB"),
// labels the frame "Preloader", has it stretch the bar to the loaded share, and adds a frame that
// jumps back to the label while bytes are missing. Both clips leave in the next frame produced.
void AddPreloader(BuilderState& state, const xml::XmlNode& root);

}  // namespace lumiframe::builder
