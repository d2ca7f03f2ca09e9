// Copying a slide's editable values out and back.
#include "editing/slide_values.h"

#include <utility>

namespace lumiframe::editing {

// Copies a slide's editable fields into a SlideValues and writes such a copy back. UndoStep uses
// the pair to keep a slide's earlier values, to see whether an edit changed anything, and to swap
// both sides on undo and redo. The two functions must cover the same fields: one left out of
// ValuesOf would come back as its default, and one left out of AssignValues would not be restored.
SlideValues ValuesOf(const doc::Slide& slide) {
  return {
      .picture = slide.picture,
      .path = slide.path,
      .transitionDuration = slide.transitionDuration,
      .transitionId = slide.transitionId,
      .duration = slide.duration,
      .narrationEnabled = slide.narrationEnabled,
      .rotation = slide.rotation,
      .reductionRatio = slide.reductionRatio,
      .cropEnabled = slide.cropEnabled,
      .cropLeft = slide.cropLeft,
      .cropTop = slide.cropTop,
      .cropRight = slide.cropRight,
      .cropBottom = slide.cropBottom,
      .photoWidth = slide.photoWidth,
      .photoHeight = slide.photoHeight,
      .start = slide.start,
      .end = slide.end,
      .captions = slide.captions,
      .narrationPath = slide.narrationPath,
  };
}

// Takes the values by value, so a caller that is done with them can move them in, and the picture,
// paths and captions move on into the slide.
void AssignValues(doc::Slide& slide, SlideValues values) {
  slide.picture = std::move(values.picture);
  slide.path = std::move(values.path);
  slide.transitionDuration = values.transitionDuration;
  slide.transitionId = values.transitionId;
  slide.duration = values.duration;
  slide.narrationEnabled = values.narrationEnabled;
  slide.rotation = values.rotation;
  slide.reductionRatio = values.reductionRatio;
  slide.cropEnabled = values.cropEnabled;
  slide.cropLeft = values.cropLeft;
  slide.cropTop = values.cropTop;
  slide.cropRight = values.cropRight;
  slide.cropBottom = values.cropBottom;
  slide.photoWidth = values.photoWidth;
  slide.photoHeight = values.photoHeight;
  slide.start = values.start;
  slide.end = values.end;
  slide.captions = std::move(values.captions);
  slide.narrationPath = std::move(values.narrationPath);
}

}  // namespace lumiframe::editing
