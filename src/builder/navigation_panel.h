// Navigation panel: the band below the picture area that holds the button strip.
#pragma once

#include "builder/builder_state.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

inline constexpr int kPanelDepth = 9000;
inline constexpr int kButtonStripDepth = 9001;

// When the root has a "NavButton" child: fills the band from y = H to H + P (its "Height",
// default 32) with its "BGColor" (default grey #AAAAAA) as "Btn Back", and places the button
// strip over it as "Nav Btn", scaled to P and ending 0.125 × P short of the right edge. Both stay
// for the whole movie.
void AddNavigationPanel(BuilderState& state, const xml::XmlNode& root);

}  // namespace lumiframe::builder
