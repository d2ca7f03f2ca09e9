// StateClip: a one-frame clip of a slide frozen at one of its key points, for the transitions.
#pragma once

#include <memory>

#include "builder/builder_state.h"
#include "swf/timeline.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

inline constexpr int kStartState = 0;  // the first key point
inline constexpr int kEndState = 1;    // the second

// The picture area in the background colour, cut to W × H, with the slide's picture placed,
// scaled and faded as key point keyIndex says (with the frozen-state defaults: an unpositioned
// picture sits at (0, 0)). Its origin is the area's top-left corner. The picture comes from the
// handle, or is loaded into it when the handle is empty; null when it cannot be loaded.
std::shared_ptr<const swf::MovieClip> MakeStateClip(const BuilderState& state,
                                                    const xml::XmlNode& slide, Picture& picture,
                                                    int keyIndex);

}  // namespace lumiframe::builder
