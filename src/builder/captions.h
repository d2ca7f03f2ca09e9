// Captions: a slide's texts, placed over its picture in the fonts the build prepared for them.
#pragma once

#include "builder/builder_state.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

// Collects the texts of every slide's first ten captions by font and loads the fonts. Called
// once, before the slides.
void PrepareCaptionFonts(BuilderState& state, const xml::XmlNode& slides);

// Deletes the build's FDB files and forgets the fonts. Called after the movie is saved.
void ReleaseCaptionFonts(BuilderState& state);

// Places the slide's captions in the open frame at depths 3006 and up, each with its baseline
// at (XPos, YPos + Size). Placement stops at the first caption whose font is not loaded.
void PlaceCaptions(BuilderState& state, const xml::XmlNode& slide);

// Removes the slide's captions, in the frame after its own frames.
void RemoveCaptions(BuilderState& state);

}  // namespace lumiframe::builder
