// Sound placement: the background music started in the opening frames and each slide's narration
// started in its first frame and stopped in its last.
#pragma once

#include <string>
#include <vector>

#include "builder/builder_state.h"
#include "xml/xml_node.h"

namespace lumiframe::builder {

inline constexpr int kBackgroundMusicDepth = 100;
inline constexpr int kNarrationDepth = 101;

// When the root has a "Sound" child whose file makes a clip: places it at depth 100 as "bg_mc",
// starts it and closes the frame. Otherwise adds nothing.
void AddBackgroundMusic(BuilderState& state, const xml::XmlNode& root);

// When the slide's "Sound" has a FileName and an AutoLoop and the file makes a clip: places it at
// depth 101 as "slide<n>_sound_mc" and starts it. Sets slideHasNarration to whether it did.
void StartNarration(BuilderState& state, const xml::XmlNode& slide);

// The script that stops the slide's narration, when it has one.
void AddNarrationEndScript(const BuilderState& state, std::vector<std::string>& scripts);

// Takes the slide's narration clip off the stage in the next frame produced.
void RemoveNarration(BuilderState& state);

}  // namespace lumiframe::builder
