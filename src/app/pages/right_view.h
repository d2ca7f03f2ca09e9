// CRightView: the property pane: four pages for the current slide and one for the movie, with a
// strip of tabs along its bottom edge.
#pragma once

#include <QStackedWidget>
#include <QTabBar>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "app/pages/global_page.h"
#include "app/pages/page_context.h"
#include "app/pages/slide_page.h"
#include "editing/change.h"

namespace lumiframe::app {

class CRightView : public QWidget {
  Q_OBJECT

 public:
  // Page indices, in tab order.
  enum Page { kGeneralPage = 0, kTextPage, kPanZoomPage, kTransitionPage, kGlobalPage };
  static constexpr int kPageCount = 5;
  static constexpr int kTabStripHeight = 20;

  // faces: the font families captions can use.
  CRightView(PageContext context, std::vector<std::string> faces, QWidget* parent = nullptr);

  // Shows the slide on the pages (or empty fields).
  void SetCurrentSlide(const doc::Slide* slide);
  // Lets go of the current slide without saving: only the movie page can be reached.
  void ClearCurrentSlide();
  void SwitchPage(int index);
  // Follows an edit, undo or redo: the current slide, and the values the shown page holds.
  void ShowChange(const editing::Change& change);

  int ActivePage() const { return activePage_; }
  const doc::Slide* CurrentSlide() const { return current_; }
  QTabBar* Tabs() const { return tabs_; }
  QWidget* PageWidget(int index) const;

 private:
  SlidePage* ActiveSlidePage() const;
  void ShowPage(int index);
  bool AlbumHolds(const doc::Slide* slide) const;

  PageContext context_;
  QStackedWidget* stack_;
  QTabBar* tabs_;
  std::array<SlidePage*, 4> slidePages_{};
  CGlobalPage* globalPage_;
  int activePage_ = kGlobalPage;
  const doc::Slide* current_ = nullptr;
};

}  // namespace lumiframe::app
