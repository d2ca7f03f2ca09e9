// Selecting slides in the list; the current slide follows the first selected one.
#include "editing/selection_edits.h"

#include <algorithm>

#include "editing/edit_targets.h"
#include "editing/selection.h"

namespace lumiframe::editing {
namespace {

// Applies the list's selection gestures to the slides' selected flags and moves the context's
// anchor and current slide along with them. An edit that names a slide resolves its index first,
// so a bad index returns the error before anything has changed. Flags must be written before this
// helper runs, because it derives the current slide from them; when none is selected the current
// slide becomes null.
EditResult Selected(EditContext& context) {
  context.current = FirstSelected(context.album);
  return EditOutcome{};
}

}  // namespace

EditResult Perform(EditContext& context, const SelectOne& edit) {
  base::Result<doc::Slide*> slide = SlideAtIndex(context.album, edit.index);
  if (!slide) return slide.GetError();
  // Read before SelectOnly, which sets this slide's flag and would make the answer true in every
  // case.
  const bool wasSelected = slide.Value()->selected;
  SelectOnly(context.album, edit.index);
  context.anchor = edit.index + 1;
  // The user may be working the item's own boxes: the pages keep their slide.
  if (wasSelected) return EditOutcome{};
  return Selected(context);
}

EditResult Perform(EditContext& context, const ToggleSelected& edit) {
  base::Result<doc::Slide*> slide = SlideAtIndex(context.album, edit.index);
  if (!slide) return slide.GetError();
  slide.Value()->selected = !slide.Value()->selected;
  if (slide.Value()->selected) context.anchor = edit.index + 1;
  return Selected(context);
}

EditResult Perform(EditContext& context, const SelectRange& edit) {
  base::Result<doc::Slide*> slide = SlideAtIndex(context.album, edit.index);
  if (!slide) return slide.GetError();
  if (context.anchor == 0) return EditOutcome{};
  // The anchor may lie past the end of a list that has shrunk: anchor 9 with 6 slides gives
  // anchorIndex 5, so a click on index 2 selects 2 to 5. The anchor itself stays as it was, and
  // the next range starts from it again.
  const int anchorIndex = std::min(context.anchor, context.album.SlideCount()) - 1;
  const int first = std::min(anchorIndex, edit.index);
  const int last = std::max(anchorIndex, edit.index);
  for (int i = 0; i < context.album.SlideCount(); ++i) {
    context.album.MutableSlide(i).selected = i >= first && i <= last;
  }
  return Selected(context);
}

EditResult Perform(EditContext& context, const SelectForMenu& edit) {
  base::Result<doc::Slide*> slide = SlideAtIndex(context.album, edit.index);
  if (!slide) return slide.GetError();
  // A press on a slide that is already selected keeps the whole selection and the anchor.
  if (!slide.Value()->selected) {
    SelectOnly(context.album, edit.index);
    context.anchor = edit.index + 1;
  }
  return Selected(context);
}

EditResult Perform(EditContext& context, const SelectAll&) {
  for (const auto& slide : context.album.MutableSlides()) slide->selected = true;
  return Selected(context);
}

}  // namespace lumiframe::editing
