// SlidePage: a property page that edits the current slide.
#pragma once

#include <QWidget>

#include "doc/slide.h"

namespace lumiframe::app {

class SlidePage : public QWidget {
 public:
  using QWidget::QWidget;

  // Fills the controls from the slide and remembers it; with none, empties them.
  virtual void LoadSlide(const doc::Slide* slide) = 0;
  // Lets go of the slide without saving, as when the album is about to be replaced.
  virtual void Forget() { LoadSlide(nullptr); }
  // The loaded slide's values changed elsewhere (the list, undo, redo): shows them again, keeping
  // what the user chose on the page itself, such as the caption row or the key point.
  virtual void Refresh() { LoadSlide(LoadedSlide()); }

  const doc::Slide* LoadedSlide() const { return slide_; }

 protected:
  void Remember(const doc::Slide* slide) { slide_ = slide; }

 private:
  const doc::Slide* slide_ = nullptr;
};

}  // namespace lumiframe::app
