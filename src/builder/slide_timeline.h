// Slide timeline: the slides of a description laid one after another on the main timeline.
#pragma once

#include "base/progress.h"
#include "builder/builder_state.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

// Every child of "Slides" is a slide, whatever its name. Sets _root.totalSlides in the first
// slide's first frame and _root.curSlide in each slide's, labels each slide's first frame
// "Slide_<n>", and ends the last slide with a stop or, in a looping movie, a jump back to the
// first (made by the transition back instead, when one lays down frames). A slide whose picture
// cannot be read or that has fewer than two key points produces no frames and no transition, though
// it is still counted. Steps progress after each slide's own frames; returns false when a stop was
// asked (before that slide's transition).
bool BuildSlideTimeline(BuilderState& state, const xml::XmlNode& slides, base::Progress& progress);

}  // namespace lumiframe::builder
