// TransitionStep: what follows a slide's own frames — the transition it names into the next slide
// — and the picture cache it keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "builder/builder_state.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

inline constexpr std::int32_t kDefaultTransitionDuration = 1000;  // hundredths of a second

struct TransitionRequest {
  int id = 0;  // a catalogue identifier; vocabulary::kNoTransition for an unknown name
  std::int64_t duration = 0;  // hundredths of a second
};

// The slide's "Transition" element read as a request; nothing when it has no name.
std::optional<TransitionRequest> ReadTransition(const xml::XmlNode& slide);

// Whether a transition after the slide lays down at least one frame: it names one the catalogue
// builds, lasting a whole frame at the movie's rate.
bool TransitionLaysFrames(const BuilderState& state, const xml::XmlNode& slide);

// Called once for every slide, after its own frames, with the slides and the 0-based index of the
// slide just built. Lays down the transition (when it lasts a whole frame) into the next slide
// (into the first after the last slide of a looping movie) from the slide's end state to the next
// one's start state. Keeps the picture cache: the first slide's picture is kept for the loop, and
// the picture a transition loaded for the next slide is left for that slide's own frames.
void TransitionStep(BuilderState& state, const std::vector<const xml::XmlNode*>& slides,
                    std::size_t index);

}  // namespace lumiframe::builder
