// Giving slides the photos found for them.
#include "editing/photo_edits.h"

#include <vector>

#include "editing/edit_targets.h"

namespace lumiframe::editing {

// Looks up every named slide before writing to one, so a failed lookup returns its error while the
// step and the slides are still untouched. The second pass relies on slides and edit.photos having
// matching indexes.
EditResult Perform(EditContext& context, const LocatePhotos& edit) {
  std::vector<doc::Slide*> slides;
  for (const LocatedPhoto& photo : edit.photos) {
    base::Result<doc::Slide*> slide = FindSlide(context.album, photo.slide);
    if (!slide) return slide.GetError();
    slides.push_back(slide.Value());
  }
  for (std::size_t i = 0; i < slides.size(); ++i) {
    const LocatedPhoto& photo = edit.photos[i];
    // Taken before the first assignment, and the new values are written through the reference it
    // returns.
    doc::Slide& slide = context.step.KeepSlide(*slides[i]);
    slide.path = photo.path;
    slide.picture = photo.picture;
    slide.reductionRatio = photo.reductionRatio;
    slide.photoWidth = photo.photoWidth;
    slide.photoHeight = photo.photoHeight;
  }
  return EditOutcome{.label = "Locate Photo"};
}

}  // namespace lumiframe::editing
