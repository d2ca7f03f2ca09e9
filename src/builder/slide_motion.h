// Slide motion: a slide's own frames, its picture gliding in a straight line from its first key
// point to its second.
#pragma once

#include <cstdint>
#include <functional>

#include "builder/builder_state.h"
#include "builder/key_point.h"

namespace lumiframe::builder {

// The slide's frames: (second.time − first.time) × frameRate / 100 in integer arithmetic,
// truncated toward zero, and at least 2.
std::int64_t SlideFrameCount(const KeyPoint& first, const KeyPoint& second, int frameRate);

// Places the picture at the slide picture's depth and closes one frame per step: position, scale
// and opacity change linearly in single-precision steps, so the first frame shows `first` and the
// last `second`. The first frame is labelled "Slide_<currentSlide>"; atLastFrame is called while
// the last one is open.
// The picture is removed afterwards, which takes effect in the next frame produced. A movie that
// reaches the most frames a file can count gets no more.
void BuildSlideMotion(BuilderState& state, const KeyPoint& first, const KeyPoint& second,
                      const Picture& picture, const std::function<void()>& atLastFrame);

}  // namespace lumiframe::builder
