// URL link: a transparent button over the picture area that opens the description's link.
#pragma once

#include "builder/builder_state.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

// When the root has a "Link" child, places a one-frame clip named "Link" (at the timeline's next
// count of items) holding a button that covers the picture area and, when pressed, calls
// getURL with the link's "URL" and "Target". Both values are quoted as string literals, so no
// text in them changes what the script does; a script that still does not compile gives no link
// and a warning.
void PlaceUrlLink(BuilderState& state, const xml::XmlNode& root);

}  // namespace lumiframe::builder
