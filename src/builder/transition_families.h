// Transition families: the fourteen builders that turn a catalogue row into frames. Each takes the
// two state clips in the row's order, the duration in hundredths of a second and the row's
// parameters, and appends its frames.
#pragma once

#include <cstdint>

#include "builder/builder_state.h"
#include "builder/transition_frames.h"
#include "vocabulary/transition_catalogue.h"

namespace lumiframe::builder {

// Moving families: no mask, the clips only move, scale, turn or fade.
void BuildFadeTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration);
void BuildSlideTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                          int direction, vocabulary::TransitionMode mode);
void BuildPushTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                         int direction);
void BuildNewsflashTransition(BuilderState& state, const TransitionClips& clips,
                              std::int64_t duration);

// Masked families with one mask that moves or scales.
void BuildBoxTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                        vocabulary::TransitionMode mode);
void BuildSplitTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                          vocabulary::TransitionAxis axis, vocabulary::TransitionMode mode);
void BuildStripsTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                           int direction);
void BuildDiamondTransition(BuilderState& state, const TransitionClips& clips,
                            std::int64_t duration);
void BuildCircleTransition(BuilderState& state, const TransitionClips& clips,
                           std::int64_t duration);
void BuildWipeTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                         int direction);

// Masked families that draw a new mask in every frame.
void BuildBlindsTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration,
                           vocabulary::TransitionAxis axis);
void BuildCheckerAcrossTransition(BuilderState& state, const TransitionClips& clips,
                                  std::int64_t duration);
void BuildCheckerDownTransition(BuilderState& state, const TransitionClips& clips,
                                std::int64_t duration);
void BuildPlusTransition(BuilderState& state, const TransitionClips& clips, std::int64_t duration);

// The family of the row, with its parameters; rows without a family add nothing.
void BuildTransition(BuilderState& state, const vocabulary::TransitionRow& row,
                     const TransitionClips& clips, std::int64_t duration);

}  // namespace lumiframe::builder
