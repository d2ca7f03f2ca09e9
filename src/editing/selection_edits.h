// The list's selection rules: clicks with and without Shift and Ctrl, the right-button press, and
// select all.
#pragma once

#include "editing/edit_context.h"
#include "editing/edits.h"

namespace lumiframe::editing {

EditResult Perform(EditContext& context, const SelectOne& edit);
EditResult Perform(EditContext& context, const ToggleSelected& edit);
EditResult Perform(EditContext& context, const SelectRange& edit);
EditResult Perform(EditContext& context, const SelectForMenu& edit);
EditResult Perform(EditContext& context, const SelectAll& edit);

}  // namespace lumiframe::editing
