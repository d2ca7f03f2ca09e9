// The album's slide list and settings.
#include "doc/album.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace lumiframe::doc {

// Takes over both arguments by move, so the assert has to look at slides_; the parameter is
// already moved from. modified_ stays false.
Album::Album(MovieSettings settings, SlideList slides)
    : slides_(std::move(slides)), settings_(std::move(settings)) {
  assert(std::none_of(slides_.begin(), slides_.end(),
                      [](const auto& slide) { return slide == nullptr; }) &&
         "only real slides join the album");
}

Slide& Album::AppendSlide(std::unique_ptr<Slide> slide) {
  assert(slide != nullptr && "only real slides join the album");
  slides_.push_back(std::move(slide));
  return *slides_.back();
}

// The vector's insert returns an iterator to the new element: one star gives the owning pointer,
// the second the slide.
Slide& Album::InsertSlide(int index, std::unique_ptr<Slide> slide) {
  assert(slide != nullptr && "only real slides join the album");
  assert(index >= 0 && index <= SlideCount() && "callers insert within the list");
  return **slides_.insert(slides_.begin() + static_cast<std::ptrdiff_t>(index), std::move(slide));
}

// The pointer is moved out before the erase, which then destroys only an empty pointer and not the
// slide.
std::unique_ptr<Slide> Album::TakeSlide(int index) {
  assert(index >= 0 && index < SlideCount() && "callers take slides they hold");
  const auto place = slides_.begin() + static_cast<std::ptrdiff_t>(index);
  std::unique_ptr<Slide> slide = std::move(*place);
  slides_.erase(place);
  return slide;
}

// Only the owning pointers trade places. A negative index becomes a huge unsigned one, so at()
// throws for it too.
void Album::SwapSlides(int first, int second) {
  std::swap(slides_.at(static_cast<std::size_t>(first)),
            slides_.at(static_cast<std::size_t>(second)));
}

void Album::FitAllSlides() {
  for (auto& slide : slides_) FitSlideToFrame(*slide, settings_.frameWidth, settings_.frameHeight);
}

// Works on a copy: a stored height of 0 stays 0 in the settings.
NavigationPanel Album::GetNavigationPanel() const {
  NavigationPanel panel = settings_.navPanel;
  if (panel.height < 1) panel.height = kDefaultNavPanelHeight;
  return panel;
}

}  // namespace lumiframe::doc
