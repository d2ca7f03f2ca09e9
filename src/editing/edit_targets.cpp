// Finding the slides an edit names.
#include "editing/edit_targets.h"

#include <string>

namespace lumiframe::editing {

// The message counts from 1 while index counts from 0: index 3 in a list of three reads "position
// 4 of 3".
base::Result<doc::Slide*> SlideAtIndex(doc::Album& album, int index) {
  if (index < 0 || index >= album.SlideCount()) {
    return base::MakeError(base::ErrorKind::kInvalidInput, "no slide at position " +
                                                               std::to_string(index + 1) + " of " +
                                                               std::to_string(album.SlideCount()));
  }
  return &album.MutableSlide(index);
}

// Compares addresses without following the given pointer, so one to a slide that has left the list
// gives an error instead of being read.
base::Result<doc::Slide*> FindSlide(doc::Album& album, const doc::Slide* slide) {
  for (const auto& own : album.MutableSlides()) {
    if (own.get() == slide) return own.get();
  }
  return base::MakeError(base::ErrorKind::kInvalidInput, "the slide is not in the album");
}

// Only a single named slide can fail. The other kinds may give an empty list, for instance when
// nothing is selected, and that counts as success.
base::Result<std::vector<doc::Slide*>> ResolveTarget(doc::Album& album, const SlideTarget& target) {
  if (target.kind == SlideTarget::Kind::kOne) {
    base::Result<doc::Slide*> slide = FindSlide(album, target.slide);
    if (!slide) return slide.GetError();
    return std::vector<doc::Slide*>{slide.Value()};
  }
  std::vector<doc::Slide*> slides;
  for (const auto& slide : album.MutableSlides()) {
    if (target.kind == SlideTarget::Kind::kAll || slide->selected) slides.push_back(slide.get());
  }
  return slides;
}

}  // namespace lumiframe::editing
