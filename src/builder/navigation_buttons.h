// Navigation buttons: the strip of round first, previous, play or pause, next and last buttons.
#pragma once

#include <memory>

#include "builder/builder_state.h"
#include "swf/timeline.h"

namespace lumiframe::builder {

// Drawn for a 32-pixel panel: 136 units wide, each button a circle of radius 12 at y = 16.
inline constexpr double kStripDesignHeight = 32;

// A two-frame clip: frame 1 shows first, previous, next, last and pause; frame 2 swaps pause for
// play. Both frames stop; the play and pause buttons switch between them when released.
std::shared_ptr<const swf::MovieClip> BuildButtonStrip(const BuilderState& state);

}  // namespace lumiframe::builder
