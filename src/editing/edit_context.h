// EditContext: what the rules of one edit work on, and what they report back to the editor.
#pragma once

#include <optional>
#include <string>

#include "base/random.h"
#include "base/result.h"
#include "doc/album.h"
#include "editing/undo_step.h"

namespace lumiframe::editing {

// Each edit's rules check their input before changing anything, and tell the step what they are
// about to change (UndoStep::Keep...) before changing it.
struct EditContext {
  doc::Album& album;
  UndoStep& step;
  int& anchor;                    // the list's anchor, 1-based (0: none)
  const doc::Slide*& current;     // the property pages' slide
  base::RandomGenerator& random;  // for shuffles and random transitions
};

struct EditOutcome {
  std::string label = {};  // the undo step's name; selection edits record no step
  std::optional<MergeKey> mergeKey = std::nullopt;
  std::optional<int> scrollToRow = std::nullopt;
};

using EditResult = base::Result<EditOutcome>;

}  // namespace lumiframe::editing
