// SharedPictures: the slide pictures a build loads once and shares between a slide's own frames and
// the transitions on either side of it.
#pragma once

#include <memory>

#include "swf/bitmap.h"
#include "swf/sinks.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

using Picture = std::shared_ptr<const swf::Bitmap>;

struct SharedPictures {
  Picture current;  // the slide about to be built, when the transition into it loaded it
  Picture first;    // the first slide's, for the transition that closes the loop
};

// The picture named by the slide's "Image" "FileName". A file that cannot be opened gives null
// without a message (the slide is simply left out); one that is not a baseline JPEG gives null and
// the writer's error through sinks.
Picture LoadSlidePicture(const xml::XmlNode& slide, const swf::Sinks& sinks);

}  // namespace lumiframe::builder
