// Slide values set on the slide page, the transition page, the pan-zoom page and the list's own
// boxes and menu.
#pragma once

#include "editing/edit_context.h"
#include "editing/edits.h"

namespace lumiframe::editing {

// A typed duration brought into 1..999.
int ClampSeconds(int seconds);

EditResult Perform(EditContext& context, const SetDuration& edit);
EditResult Perform(EditContext& context, const SetTransitionDuration& edit);
EditResult Perform(EditContext& context, const SetTransition& edit);
EditResult Perform(EditContext& context, const RandomizeTransitions& edit);
EditResult Perform(EditContext& context, const SetPanZoomKey& edit);
EditResult Perform(EditContext& context, const SetNarration& edit);

}  // namespace lumiframe::editing
