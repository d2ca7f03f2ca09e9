// MovieHasSound: whether any timeline of a movie starts a sound.
#pragma once

#include "swf/timeline.h"

namespace lumiframe::render {

// Looks through the timeline and the clips it places, each once.
bool MovieHasSound(const swf::Timeline& timeline);

}  // namespace lumiframe::render
