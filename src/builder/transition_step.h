// TransitionStep: what follows a slide's own frames, and the picture cache it keeps.
#pragma once

#include <cstddef>
#include <vector>

#include "builder/builder_state.h"
#include "doc/xml_node.h"

namespace lumiframe::builder {

// Called once for every slide, after its own frames, with the slides and the 0-based index of the
// slide just built. Keeps the picture cache: the first slide's picture is kept for the loop, and
// the current one is let go so the next slide loads its own.
void TransitionStep(BuilderState& state, const std::vector<const doc::XmlNode*>& slides,
                    std::size_t index);

}  // namespace lumiframe::builder
