// The movie page's edits: the settings, and the frame size that refits every slide.
#pragma once

#include "editing/edit_context.h"
#include "editing/edits.h"

namespace lumiframe::editing {

EditResult Perform(EditContext& context, const SetMovieSettings& edit);
EditResult Perform(EditContext& context, const SetFrameSize& edit);

}  // namespace lumiframe::editing
