// TransitionStep: what follows a slide's own frames, and the picture cache it keeps.
#include "builder/transition_step.h"

namespace lumiframe::builder {

// The transition families plug in here: they will build the outgoing and incoming StateClips
// from the cache and append their frames. Until then every slide is followed directly by the
// next, which loads its own picture.
void TransitionStep(BuilderState& state, const std::vector<const doc::XmlNode*>& /*slides*/,
                    std::size_t index) {
  if (!state.pictures.current) return;  // the slide produced no frames
  if (index == 0) state.pictures.first = state.pictures.current;
  state.pictures.current.reset();
}

}  // namespace lumiframe::builder
