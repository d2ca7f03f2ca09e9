// Photo edits: a slide whose photo went missing given its photo again.
#pragma once

#include "editing/edit_context.h"
#include "editing/edits.h"

namespace lumiframe::editing {

// Every slide named must be in the album; none changes otherwise.
EditResult Perform(EditContext& context, const LocatePhotos& edit);

}  // namespace lumiframe::editing
