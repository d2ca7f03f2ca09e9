// Album: the user's work in memory, the movie settings and the ordered slides.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "doc/movie_settings.h"
#include "doc/slide.h"
#include "doc/slide_range.h"

namespace lumiframe::doc {

// A slide keeps its identity (its address) when it moves in the list.
//
// Reading is const all the way down: Slides() and SlideAt() give const slides. The program's
// album is held by the editor, which hands out only a const album, so every change a user makes
// goes through the editor's rules, undo and modified flag. The changing members below are for
// the editor and for code that builds a new album (the project reader, tests).
class Album {
 public:
  using SlideList = std::vector<std::unique_ptr<Slide>>;

  Album() = default;
  Album(MovieSettings settings, SlideList slides);
  Album(Album&&) = default;
  Album& operator=(Album&&) = default;

  // The slides in list order, as const references.
  SlideRange Slides() const { return SlideRange(slides_); }
  int SlideCount() const { return static_cast<int>(slides_.size()); }
  const Slide& SlideAt(int index) const { return *slides_.at(static_cast<std::size_t>(index)); }

  const MovieSettings& Settings() const { return settings_; }
  // The panel as it is built: a height below 1 reads as the default height.
  NavigationPanel GetNavigationPanel() const;

  bool Modified() const { return modified_; }

  // Changing.
  const SlideList& MutableSlides() { return slides_; }
  Slide& MutableSlide(int index) { return *slides_.at(static_cast<std::size_t>(index)); }
  // Adds a slide at the end of the list.
  Slide& AppendSlide(std::unique_ptr<Slide> slide);
  // Adds a slide before the one at `index` (the slide count: at the end).
  Slide& InsertSlide(int index, std::unique_ptr<Slide> slide);
  // Takes the slide at `index` out of the list and hands it over whole, so it can come back later
  // as the same object.
  std::unique_ptr<Slide> TakeSlide(int index);
  // Swaps two slides' places; used by Move Up, Move Down and Shuffle.
  void SwapSlides(int first, int second);
  MovieSettings& MutableSettings() { return settings_; }
  void SetSettings(MovieSettings settings) { settings_ = std::move(settings); }
  // Refits every slide to the current frame size.
  void FitAllSlides();
  void SetModified(bool modified) { modified_ = modified; }

 private:
  SlideList slides_;
  MovieSettings settings_;
  bool modified_ = false;
};

}  // namespace lumiframe::doc
