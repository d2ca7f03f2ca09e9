// Movie settings: the movie-wide values and opening items a description asks for.
#pragma once

#include "builder/builder_state.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

// Reads size, rate, loop and background colour from the root and its "Slides" element into the
// state and sets them on the movie; a root without a usable "BGColor" keeps the state's colour.
void ApplyMovieSettings(BuilderState& state, const xml::XmlNode& root, const xml::XmlNode& slides);

// The stage mask (depth 50, reaching up to 8999) and the stage background (51), which keep
// everything of the slides inside the picture area.
void PlaceStage(BuilderState& state);

// "DisablePrint": a frame of its own that hides the player's context menu.
void AddContextMenuFrame(BuilderState& state, const xml::XmlNode& root);

}  // namespace lumiframe::builder
