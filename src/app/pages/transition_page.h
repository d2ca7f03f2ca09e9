// CTransitionPage: the transition page (Transition tab): the transition that follows the current
// slide and how long it plays.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <optional>

#include "app/pages/page_context.h"
#include "app/pages/slide_page.h"

namespace lumiframe::app {

class CTransitionPage : public SlidePage {
  Q_OBJECT

 public:
  explicit CTransitionPage(PageContext context, QWidget* parent = nullptr);

  void LoadSlide(const doc::Slide* slide) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::optional<int> ChosenTransition() const;
  void SelectTransition(int transitionId);
  void TransitionChosen();
  void StoreDuration();

  PageContext context_;
  QListWidget* transitions_;
  QLineEdit* duration_;
};

}  // namespace lumiframe::app
