// Slide motion: a slide's own frames, its picture gliding in a straight line from its first key
// point to its second.
#include "builder/slide_motion.h"

#include <algorithm>
#include <string>

namespace lumiframe::builder {
namespace {

// The change per frame, from the difference of the integers (widened, so it cannot overflow).
float Step(std::int32_t from, std::int32_t to, std::int64_t frameCount) {
  return static_cast<float>(std::int64_t{to} - from) / static_cast<float>(frameCount - 1);
}

float At(std::int32_t start, float step, std::int64_t i) {
  return static_cast<float>(start) + static_cast<float>(i) * step;
}

}  // namespace

std::int64_t SlideFrameCount(const KeyPoint& first, const KeyPoint& second, int frameRate) {
  const std::int64_t frames = (std::int64_t{second.time} - first.time) * frameRate / 100;
  return std::max<std::int64_t>(frames, 2);
}

void BuildSlideMotion(BuilderState& state, const KeyPoint& first, const KeyPoint& second,
                      const Picture& picture, const std::function<void()>& atLastFrame) {
  swf::DisplayItem item = state.movie.Add(picture);
  item.SetDepth(depth::kSlidePicture);
  const std::int64_t n = SlideFrameCount(first, second, state.values.frameRate);
  const float dx = Step(first.xPos, second.xPos, n);
  const float dy = Step(first.yPos, second.yPos, n);
  const float dsx = Step(first.xScale, second.xScale, n);
  const float dsy = Step(first.yScale, second.yScale, n);
  const float da = Step(first.alpha, second.alpha, n);
  for (std::int64_t i = 0; i < n && !state.MovieIsFull(); ++i) {
    if (i == 0) state.movie.LabelFrame("Slide_" + std::to_string(state.currentSlide));
    item.MoveTo(At(first.xPos, dx, i), At(first.yPos, dy, i));
    // Absolute, not relative to the previous frame's scale, so a scale of 0 divides nothing.
    item.SetScale(At(first.xScale, dsx, i) * 0.01, At(first.yScale, dsy, i) * 0.01);
    item.MultColor(1, 1, 1, At(first.alpha, da, i) * 0.01);
    if (i == n - 1) atLastFrame();
    state.CloseFrame();
  }
  state.movie.Remove(item);
}

}  // namespace lumiframe::builder
