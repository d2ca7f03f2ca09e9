// Album: the user's work in memory, the movie settings and the ordered slides.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "doc/movie_settings.h"
#include "doc/slide.h"

namespace lumiframe::doc {

// The program holds one album and passes it to the panes, commands and files that use it. A slide
// keeps its identity (its address) when it moves in the list.
class Album {
 public:
  using SlideList = std::vector<std::unique_ptr<Slide>>;

  const SlideList& Slides() const { return slides_; }
  int SlideCount() const { return static_cast<int>(slides_.size()); }
  Slide& SlideAt(int index) { return *slides_.at(static_cast<std::size_t>(index)); }
  const Slide& SlideAt(int index) const { return *slides_.at(static_cast<std::size_t>(index)); }

  // Adds a slide at the end of the list.
  Slide& AppendSlide(std::unique_ptr<Slide> slide);
  // Destroys the slide at `index` with everything it owns.
  void DestroySlide(int index);
  // Takes the slide at `index` out of the list and hands it over whole, so it can come back later
  // as the same object.
  std::unique_ptr<Slide> TakeSlide(int index);
  // Destroys every slide.
  void ClearAlbum();
  // Swaps two slides' places; used by Move Up, Move Down and Shuffle.
  void SwapSlides(int first, int second);

  // Refits every slide to the current frame size.
  void FitAllSlides();

  bool Modified() const { return modified_; }
  void MarkModified() { modified_ = true; }
  void ClearModified() { modified_ = false; }

  const MovieSettings& Settings() const { return settings_; }
  void SetSettings(MovieSettings settings) { settings_ = std::move(settings); }
  // Every setting back to its value for a new album.
  void ResetSettings() { settings_ = MovieSettings{}; }

  int GetFrameRate() const { return settings_.frameRate; }
  void SetFrameRate(int framesPerSecond) { settings_.frameRate = framesPerSecond; }
  int GetFrameWidth() const { return settings_.frameWidth; }
  void SetFrameWidth(int pixels) { settings_.frameWidth = pixels; }
  int GetFrameHeight() const { return settings_.frameHeight; }
  void SetFrameHeight(int pixels) { settings_.frameHeight = pixels; }
  xml::Colour GetBackgroundColor() const { return settings_.backgroundColour; }
  void SetBackgroundColor(xml::Colour colour) { settings_.backgroundColour = colour; }
  bool GetLoop() const { return settings_.loop; }
  void SetLoop(bool loop) { settings_.loop = loop; }
  bool GetDisableContextMenu() const { return settings_.disableContextMenu; }
  void SetDisableContextMenu(bool disable) { settings_.disableContextMenu = disable; }
  const UrlLink& GetUrlLink() const { return settings_.link; }
  void SetUrlLink(UrlLink link) { settings_.link = std::move(link); }
  const BackgroundMusic& GetBackgroundMusic() const { return settings_.music; }
  void SetBackgroundMusic(BackgroundMusic music) { settings_.music = std::move(music); }
  Preloader GetPreloader() const { return settings_.preloader; }
  void SetPreloader(Preloader preloader) { settings_.preloader = preloader; }
  // A height below 1 reads as the default height.
  NavigationPanel GetNavigationPanel() const;
  void SetNavigationPanel(NavigationPanel panel) { settings_.navPanel = panel; }

 private:
  SlideList slides_;
  bool modified_ = false;
  MovieSettings settings_;
};

}  // namespace lumiframe::doc
