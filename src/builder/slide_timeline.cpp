// Slide timeline: the slides of a description laid one after another on the main timeline.
#include "builder/slide_timeline.h"

#include <string>
#include <vector>

#include "builder/captions.h"
#include "builder/key_point.h"
#include "builder/slide_motion.h"
#include "builder/sound_placement.h"
#include "builder/transition_step.h"

namespace lumiframe::builder {
namespace {

// Added to the slide's last frame. Only the last slide ends the movie; when a transition into
// the first slide follows it in a looping movie, that transition's last frame jumps back instead.
// So a looping movie always ends in the jump and never plays on past its end.
void EndSlide(BuilderState& state, const xml::XmlNode& slide) {
  std::vector<std::string> scripts;
  AddNarrationEndScript(state, scripts);
  for (const std::string& script : scripts) state.AddScript(script);
  if (state.currentSlide != state.totalSlides) return;
  if (!state.loop || !TransitionLaysFrames(state, slide)) state.AddEnding();
}

// Lays down one slide's own frames. On return the cache's current picture is the slide's, or
// empty when the slide produced no frames.
void BuildSlide(BuilderState& state, const xml::XmlNode& slide) {
  Picture& picture = state.pictures.current;
  const auto keys = KeyPointElements(slide);
  if (keys.size() < 2) {
    picture.reset();  // no motion to lay down, so nothing for a transition to leave either
    return;
  }
  if (!picture) picture = LoadSlidePicture(slide, state.sinks);
  if (!picture) return;
  PlaceCaptions(state, slide);
  StartNarration(state, slide);
  BuildSlideMotion(state, ReadKeyPoint(*keys[0], kMotionStartDefaults),
                   ReadKeyPoint(*keys[1], kMotionEndDefaults), picture,
                   [&] { EndSlide(state, slide); });
  RemoveCaptions(state);
  RemoveNarration(state);
}

}  // namespace

bool BuildSlideTimeline(BuilderState& state, const xml::XmlNode& slides, base::Progress& progress) {
  const auto children = slides.Children();
  const std::vector<const xml::XmlNode*> list(children.begin(), children.end());
  state.totalSlides = static_cast<int>(list.size());
  state.pictures = {};
  state.AddScript("_root.totalSlides=" + std::to_string(state.totalSlides) + ";");
  for (std::size_t index = 0; index < list.size(); ++index) {
    state.currentSlide = static_cast<int>(index) + 1;
    state.AddScript("_root.curSlide=" + std::to_string(state.currentSlide) + ";");
    BuildSlide(state, *list[index]);
    if (!progress.Step()) return false;
    TransitionStep(state, list, index);
  }
  return true;
}

}  // namespace lumiframe::builder
