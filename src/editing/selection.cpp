// Reading and setting the album's selected flags.
#include "editing/selection.h"

#include <algorithm>
#include <unordered_set>

namespace lumiframe::editing {

// Treats the flag on each slide as the record of what is selected, so every query walks the album
// afresh in list order. CaptureSelection and RestoreSelectedFlags carry a selection across other
// changes as slide addresses, which still fit after slides change position.
int SelectedCount(const doc::Album& album) {
  const doc::SlideRange slides = album.Slides();
  return static_cast<int>(std::count_if(slides.begin(), slides.end(),
                                        [](const doc::Slide& slide) { return slide.selected; }));
}

int FirstSelectedIndex(const doc::Album& album) {
  const doc::SlideRange slides = album.Slides();
  const auto found = std::find_if(slides.begin(), slides.end(),
                                  [](const doc::Slide& slide) { return slide.selected; });
  return found == slides.end() ? -1 : static_cast<int>(found - slides.begin());
}

const doc::Slide* FirstSelected(const doc::Album& album) {
  const int index = FirstSelectedIndex(album);
  return index < 0 ? nullptr : &album.SlideAt(index);
}

// An index outside the list, such as -1, leaves nothing selected.
void SelectOnly(doc::Album& album, int index) {
  for (int i = 0; i < album.SlideCount(); ++i) album.MutableSlide(i).selected = i == index;
}

SelectionState CaptureSelection(const doc::Album& album, int anchor, const doc::Slide* current) {
  SelectionState state{{}, anchor, current};
  for (const doc::Slide& slide : album.Slides()) {
    if (slide.selected) state.selected.push_back(&slide);
  }
  return state;
}

void RestoreSelectedFlags(doc::Album& album, const SelectionState& state) {
  const std::unordered_set<const doc::Slide*> selected(state.selected.begin(),
                                                       state.selected.end());
  // Writes every flag, so slides selected since the capture are cleared. Captured addresses are
  // only compared, so one no longer in the album has no effect. The anchor and current slide are
  // left to the caller.
  for (const auto& slide : album.MutableSlides()) slide->selected = selected.contains(slide.get());
}

}  // namespace lumiframe::editing
