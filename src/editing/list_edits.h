// The slide list's commands: Add Photos, Remove, Move Up, Move Down, dragging
// and Shuffle.
#pragma once

#include "editing/edit_context.h"
#include "editing/edits.h"

namespace lumiframe::editing {

EditResult Perform(EditContext& context, AddSlides& edit);
EditResult Perform(EditContext& context, const RemoveSelected& edit);
EditResult Perform(EditContext& context, const MoveSelectedUp& edit);
EditResult Perform(EditContext& context, const MoveSelectedDown& edit);
EditResult Perform(EditContext& context, const MoveSelectedTo& edit);
EditResult Perform(EditContext& context, const ShuffleSlides& edit);

}  // namespace lumiframe::editing
