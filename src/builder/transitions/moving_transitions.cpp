// Moving transitions: Fade Smoothly, Cover and Uncover, Push and Newsflash, which only move,
// scale, turn or fade the two clips.
#include <cmath>
#include <numbers>

#include "builder/transition_families.h"

namespace lumiframe::builder {
namespace {

// One frame's step of a sliding clip: the start offset the opposite way, over the exact count.
SlideOffset StepFor(const BuilderState& state, DirectionStart start, float exact) {
  const SlideOffset offset = StartOffset(state, start);
  return {-offset.x / exact, -offset.y / exact};
}

}  // namespace

void BuildFadeTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration) {
  const TransitionFrames frames = TransitionFrameCount(duration, state.values.frameRate);
  TransitionItems items = PlaceUnmaskedClips(state, clips);
  const float perFrame = 1.0f / static_cast<float>(frames.n);
  RunFrames(state, frames.n, [&](std::int64_t i) {
    const float q = static_cast<float>(i) * perFrame;
    items.upper.MultColor(1, 1, 1, q * q);
  });
  RemoveItems(state, items);
}

void BuildSlideTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                          int direction, vocabulary::TransitionMode mode) {
  const TransitionFrames frames = TransitionFrameCount(duration, state.values.frameRate);
  TransitionItems items = PlaceUnmaskedClips(state, clips);
  const DirectionStart start = StartForDirection(direction);
  const SlideOffset step = StepFor(state, start, frames.exact);
  // Cover brings the upper clip in from outside; Uncover takes it out from where it stands.
  const SlideOffset from =
      mode == vocabulary::TransitionMode::kCover ? StartOffset(state, start) : SlideOffset{};
  RunFrames(state, frames.n, [&](std::int64_t i) {
    const auto fi = static_cast<float>(i);
    items.upper.MoveTo(fi * step.x + from.x, fi * step.y + from.y);
  });
  RemoveItems(state, items);
}

void BuildPushTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                         int direction) {
  const TransitionFrames frames = TransitionFrameCount(duration, state.values.frameRate);
  TransitionItems items = PlaceUnmaskedClips(state, clips);
  const DirectionStart start = StartForDirection(direction);
  const SlideOffset step = StepFor(state, start, frames.exact);
  const SlideOffset from = StartOffset(state, start);
  RunFrames(state, frames.n, [&](std::int64_t i) {
    const auto fi = static_cast<float>(i);
    items.upper.MoveTo(from.x + fi * step.x, from.y + fi * step.y);
    items.lower.MoveTo(fi * step.x, fi * step.y);
  });
  RemoveItems(state, items);
}

void BuildNewsflashTransition(BuilderState& state, const TransitionClips& clips,
                              std::int64_t duration) {
  const TransitionFrames frames = TransitionFrameCount(duration, state.values.frameRate);
  if (frames.n < 1) return;
  const double width = state.values.frameWidth;
  const double height = state.values.frameHeight;
  const double degreesPerFrame = 360.0 / frames.unrounded;
  const double growth = 0.99 / frames.exact;
  const double halfDiagonal = std::sqrt(width * width + height * height) * 0.5;
  const double cornerAngle = std::atan(width / height);
  TransitionItems items = PlaceUnmaskedClips(state, clips);
  RelativeScale scale;
  RunFrames(state, frames.n, [&](std::int64_t i) {
    const double turned = static_cast<double>(i) * degreesPerFrame * std::numbers::pi / 180;
    const double t = 0.01 + growth * static_cast<double>(i);
    // Turn and grow about the origin, then move the origin so the clip's centre stays put.
    items.upper.Rotate(degreesPerFrame);
    scale.To(items.upper, t);
    items.upper.MoveTo(width * 0.5 - halfDiagonal * t * std::sin(cornerAngle + turned),
                       height * 0.5 - halfDiagonal * t * std::cos(cornerAngle + turned));
  });
  RemoveItems(state, items);
}

}  // namespace lumiframe::builder
