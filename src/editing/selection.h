// Selection: which slides are selected, the list's anchor and the property pages' current slide.
#pragma once

#include <vector>

#include "doc/album.h"

namespace lumiframe::editing {

// The selected flags live on the slides; the anchor and the current slide beside them. A copy of
// all three is what undo puts back.
struct SelectionState {
  std::vector<const doc::Slide*> selected;  // in list order
  int anchor = 0;                           // 1-based position last clicked into the selection
  const doc::Slide* current = nullptr;      // the slide the property pages show

  friend bool operator==(const SelectionState&, const SelectionState&) = default;
};

int SelectedCount(const doc::Album& album);
// The first selected slide in list order, or nothing.
const doc::Slide* FirstSelected(const doc::Album& album);
// 0-based position of the first selected slide, or -1.
int FirstSelectedIndex(const doc::Album& album);

// Unselects every slide but the one at `index`, which becomes selected.
void SelectOnly(doc::Album& album, int index);

// The selected flags of the album's slides, as a state with this anchor and current slide.
SelectionState CaptureSelection(const doc::Album& album, int anchor, const doc::Slide* current);
// Sets exactly the state's slides selected.
void RestoreSelectedFlags(doc::Album& album, const SelectionState& state);

}  // namespace lumiframe::editing
