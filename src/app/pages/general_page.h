// CGeneralPage: the slide page (General tab): the current slide's duration and narration.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/pages/page_context.h"
#include "app/pages/slide_page.h"

namespace lumiframe::app {

// Shows one slide's duration and narration and turns the user's changes into edits sent through
// context_; LoadSlide must run for each slide shown, and null empties the page.
class CGeneralPage : public SlidePage {
  Q_OBJECT

 public:
  explicit CGeneralPage(PageContext context, QWidget* parent = nullptr);

  void LoadSlide(const doc::Slide* slide) override;

 private:
  void StoreDuration();
  // Takes its value from the field, not from the loaded slide.
  void ApplyDuration(editing::SlideTarget target);
  void NarrationClicked(bool checked);
  void ChooseNarration();
  void EnableNarrationPath(bool enabled);

  PageContext context_;
  QLineEdit* duration_;
  QCheckBox* narration_;
  QLineEdit* narrationPath_;
  QPushButton* chooseNarration_;
};

}  // namespace lumiframe::app
