// CPanzoomPage: the pan-zoom page (Pan/Zoom tab): where the picture lies and how far it is zoomed
// at the current slide's start and end.
#pragma once

#include <QComboBox>
#include <QLineEdit>

#include "app/page_context.h"
#include "app/slide_page.h"

namespace lumiframe::app {

class CPanzoomPage : public SlidePage {
  Q_OBJECT

 public:
  explicit CPanzoomPage(PageContext context, QWidget* parent = nullptr);

  void LoadSlide(const doc::Slide* slide) override;
  void SaveSlide(const doc::Slide* slide) override;

 private:
  editing::KeyPoint ChosenPoint() const;
  const doc::PanZoomKey& KeyOf(const doc::Slide& slide, editing::KeyPoint point) const;
  void ShowKey(const doc::PanZoomKey& key);
  // The fields written over a key; the fit flags, which no control shows, pass through.
  doc::PanZoomKey ReadKey(doc::PanZoomKey key) const;
  void StoreKey(const doc::Slide& slide, editing::KeyPoint point, const doc::PanZoomKey& key);
  void StoreField(void (*write)(doc::PanZoomKey&, int), const QLineEdit& field);
  void KeyChosen(int row);

  PageContext context_;
  QComboBox* keyPoint_;
  QLineEdit* top_;
  QLineEdit* left_;
  QLineEdit* zoom_;
  int shownRow_ = 0;  // the key the fields show
};

}  // namespace lumiframe::app
