// Navigation scripts: what the panel's buttons run when pressed, for a looping movie or not.
#pragma once

#include <string>

namespace lumiframe::builder {

enum class NavButton { kFirst, kPrevious, kNext, kLast, kPlay, kPause };

// Run when the mouse goes down on the button. The jumps stop the current slide's narration,
// go to a slide's label and play on only while the movie runs; with loop on, previous and next
// wrap around at the ends.
std::string NavigationPressScript(NavButton button, bool loop);

// Run on the strip clip's own timeline when play or pause is released: show the other button.
std::string NavigationReleaseScript(NavButton button);

}  // namespace lumiframe::builder
