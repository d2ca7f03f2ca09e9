// Moving transitions: Fade Smoothly, Cover and Uncover, Push and Newsflash, which only move,
// scale, turn or fade the two clips.
#include <cmath>
#include <numbers>

#include "builder/transition_families.h"

namespace lumiframe::builder {
namespace {

// One frame's step of a sliding clip, in single precision as the exact count is.
struct SlideStep {
  float x = 0, y = 0;
};

SlideStep StepFor(const BuilderState& state, DirectionStart start, float exact) {
  return {static_cast<float>(-start.x * state.values.frameWidth) / exact,
          static_cast<float>(-start.y * state.values.frameHeight) / exact};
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
                          int direction, doc::TransitionMode mode) {
  const TransitionFrames frames = TransitionFrameCount(duration, state.values.frameRate);
  TransitionItems items = PlaceUnmaskedClips(state, clips);
  const DirectionStart start = StartForDirection(direction);
  const SlideStep step = StepFor(state, start, frames.exact);
  // Cover brings the upper clip in from outside; Uncover takes it out from where it stands.
  const bool cover = mode == doc::TransitionMode::kCover;
  const float startX = cover ? static_cast<float>(start.x * state.values.frameWidth) : 0;
  const float startY = cover ? static_cast<float>(start.y * state.values.frameHeight) : 0;
  RunExactFrames(state, frames.exact, [&](std::int64_t i) {
    const auto fi = static_cast<float>(i);
    items.upper.MoveTo(fi * step.x + startX, fi * step.y + startY);
  });
  RemoveItems(state, items);
}

void BuildPushTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                         int direction) {
  const TransitionFrames frames = TransitionFrameCount(duration, state.values.frameRate);
  TransitionItems items = PlaceUnmaskedClips(state, clips);
  const DirectionStart start = StartForDirection(direction);
  const SlideStep step = StepFor(state, start, frames.exact);
  const auto startX = static_cast<float>(start.x * state.values.frameWidth);
  const auto startY = static_cast<float>(start.y * state.values.frameHeight);
  RunExactFrames(state, frames.exact, [&](std::int64_t i) {
    const auto fi = static_cast<float>(i);
    items.upper.MoveTo(startX + fi * step.x, startY + fi * step.y);
    items.lower.MoveTo(fi * step.x, fi * step.y);
  });
  RemoveItems(state, items);
}

void BuildNewsflashTransition(BuilderState& state, const TransitionClips& clips,
                              std::int64_t duration) {
  const TransitionFrames frames = TransitionFrameCount(duration, state.values.frameRate);
  if (frames.exact < 1) return;
  const double width = state.values.frameWidth;
  const double height = state.values.frameHeight;
  const double degreesPerFrame = 360.0 / frames.unrounded;
  const double growth = 0.99 / frames.exact;
  const double halfDiagonal = std::sqrt(width * width + height * height) * 0.5;
  const double cornerAngle = std::atan(width / height);
  TransitionItems items = PlaceUnmaskedClips(state, clips);
  RelativeScale scale;
  RunExactFrames(state, frames.exact, [&](std::int64_t i) {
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
