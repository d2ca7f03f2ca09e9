// Change: what an edit, an undo or a redo changed, so a view repaints only that.
#pragma once

#include <optional>
#include <vector>

#include "doc/slide.h"

namespace lumiframe::editing {

struct Change {
  std::vector<const doc::Slide*> slides;  // slides whose own values changed
  bool settings = false;                  // the movie settings
  bool structure = false;                 // slides added, removed or reordered
  bool selection = false;                 // selected flags or the anchor
  bool currentSlide = false;              // the slide the property pages show
  std::optional<int> scrollToRow;         // the first visible row the list should move to

  bool Empty() const {
    return slides.empty() && !settings && !structure && !selection && !currentSlide &&
           !scrollToRow.has_value();
  }
};

}  // namespace lumiframe::editing
