// BuildSoundClip: an MP3 file wrapped in a three-frame movie clip that scripts start and stop by
// sending it to a label.
#pragma once

#include <memory>
#include <string>

#include "builder/builder_state.h"
#include "swf/timeline.h"

namespace lumiframe::builder {

// Loops a looping sound this many times; the player's count has no "forever".
inline constexpr std::uint16_t kSoundLoopCount = 9999;

// "bg_sound_" for the movie-wide music (currentSlide 0 or less), "slide<n>_sound_" for slide n's
// narration. The clip's labels are the prefix with "on" and "off".
std::string SoundPrefix(const BuilderState& state);

// Frame 1 rests; frame 2, labelled prefix + "off", stops the sound; frame 3, labelled prefix +
// "on", starts it unless it already plays, 9999 times when looping. Each frame ends in "stop();".
// Null, with an error that names the file and why, when it cannot be opened or holds no Layer III
// frame; null with the writer's report when its frames cannot be embedded.
std::shared_ptr<const swf::MovieClip> BuildSoundClip(const BuilderState& state,
                                                     const std::string& path, bool looping);

}  // namespace lumiframe::builder
