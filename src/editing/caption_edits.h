// The caption page's edits: add, change, remove and reorder a slide's captions, and the file-name
// captions for every slide.
#pragma once

#include "editing/edit_context.h"
#include "editing/edits.h"

namespace lumiframe::editing {

EditResult Perform(EditContext& context, const AddCaption& edit);
EditResult Perform(EditContext& context, const SetCaption& edit);
EditResult Perform(EditContext& context, const RemoveCaption& edit);
EditResult Perform(EditContext& context, const MoveCaption& edit);
EditResult Perform(EditContext& context, const FillFileName& edit);

}  // namespace lumiframe::editing
