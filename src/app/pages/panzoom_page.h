// CPanzoomPage: the pan-zoom page (Pan/Zoom tab): where the picture lies and how far it is zoomed
// at the current slide's start and end.
#pragma once

#include <QComboBox>
#include <QLineEdit>

#include "app/pages/page_context.h"
#include "app/pages/slide_page.h"

namespace lumiframe::app {

class CPanzoomPage : public SlidePage {
  Q_OBJECT

 public:
  explicit CPanzoomPage(PageContext context, QWidget* parent = nullptr);

  void LoadSlide(const doc::Slide* slide) override;

 private:
  editing::KeyPoint ChosenPoint() const;
  const doc::PanZoomKey& KeyOf(const doc::Slide& slide, editing::KeyPoint point) const;
  void ShowKey(const doc::PanZoomKey& key);
  // A new opaque key of the fields' values, for the apply buttons.
  doc::PanZoomKey ReadKey() const;
  // Stores the fields the user changed into the slide's key; the key's other values stay.
  void StoreTyped(const doc::Slide& slide, editing::KeyPoint point);
  void StoreShownSlide();
  void KeyChosen(int row);

  PageContext context_;
  QComboBox* keyPoint_;
  QLineEdit* top_;
  QLineEdit* left_;
  QLineEdit* zoom_;
  int shownRow_ = 0;  // the key the fields show
};

}  // namespace lumiframe::app
